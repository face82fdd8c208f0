# The suite's commands. PRESET selects the CMake preset (default, debug, asan).
PRESET ?= default
# make fuzz: seconds each fuzz target runs, and how many run at a time.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
BUILD := build/$(PRESET)
BIN := $(BUILD)/bin

.PHONY: all deps configure build test sanitizer-test fuzz run bench package clean

all: build

deps:
	@sh scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

test: build
	@QT_QPA_PLATFORM=offscreen LC_ALL=C ctest --preset $(PRESET)
ifeq ($(PRESET),default)
	@$(MAKE) --no-print-directory sanitizer-test
endif

# The core tests (no window) and one replay of every fuzz target's seeds and
# regression inputs, built with the address and undefined-behaviour sanitizers.
sanitizer-test: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan --target core_tests fuzz_targets
	@ctest --preset asan -L "^(core|fuzz)$$"

# Every fuzz target under libFuzzer for FUZZ_SECONDS, then a summary.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@sh fuzz/run.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# kv16 opens a working copy of the sample line in the per-user work folder,
# made from the build's pristine sample when it is missing and never
# overwritten: the user's picks survive the next build, run and test.
WORK_LINE = $${XDG_DATA_HOME:-$$HOME/.local/share}/korvane/line1

run: build
	@if [ ! -x $(BIN)/kv16 ]; then echo "kv16 is not built yet"; exit 1; fi
	@work="$(WORK_LINE)"; \
	if [ ! -e "$$work/LINE1.KV5" ]; then \
	  mkdir -p "$$work" && \
	  { [ -e "$$work/LINE1.su" ] || cp "$(BUILD)/samples/line1/LINE1.su" "$$work/LINE1.su"; } && \
	  $(BIN)/make_sample_project "$$work" || exit 1; \
	fi; \
	$(BIN)/kv16 "\"$$work/LINE1.KV5\""

# A Debian package of the installed suite: build/<preset>/package/korvane_*.deb.
package: build
	@cmake --build --preset $(PRESET) --target package

bench: build
	@for b in $(BUILD)/bench/*_bench; do "$$b"; done

clean:
	@rm -rf build
