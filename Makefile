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

# The guide's pictures are taken by the programs (offscreen) before the tests.
test: build
	@cmake --build --preset $(PRESET) --target manual_pictures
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

# kv16 opens a working copy of the walk-through sample line LINE2 in the
# per-user work folder, made from the build's pristine sample where a file is
# missing and never overwritten: the user's picks survive the next build, run
# and test.
WORK_LINE = $${XDG_DATA_HOME:-$$HOME/.local/share}/korvane/line2
SAMPLE_LINE = $(BUILD)/samples/line2

run: build
	@if [ ! -x $(BIN)/kv16 ]; then echo "kv16 is not built yet"; exit 1; fi
	@work="$(WORK_LINE)"; \
	mkdir -p "$$work" || exit 1; \
	for f in LINE2.su LINE2.xyz LINE2_shots.xyz LINE2_stations.xyz; do \
	  [ -e "$$work/$$f" ] || cp "$(SAMPLE_LINE)/$$f" "$$work/$$f" || exit 1; \
	done; \
	if [ ! -e "$$work/LINE2.KV5" ]; then \
	  $(BIN)/make_sample_project "$$work" LINE2 || exit 1; \
	fi; \
	$(BIN)/kv16 "\"$$work/LINE2.KV5\""

# A Debian package of the installed suite: build/<preset>/package/korvane_*.deb.
package: build
	@cmake --build --preset $(PRESET) --target manual_pictures
	@cmake --build --preset $(PRESET) --target package

bench: build
	@for b in $(BUILD)/bench/*_bench; do "$$b"; done

clean:
	@rm -rf build
