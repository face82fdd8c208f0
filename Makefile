# The suite's commands. PRESET selects the CMake preset (default, debug, asan).
PRESET ?= default
# make fuzz: seconds each fuzz target runs, and how many run at a time.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
BUILD := build/$(PRESET)
BIN := $(BUILD)/bin
SAMPLE := $(BUILD)/samples/line1/LINE1.KV5

.PHONY: all deps configure build test sanitizer-test fuzz run bench clean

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

run: build
	@if [ ! -x $(BIN)/kv16 ]; then echo "kv16 is not built yet"; exit 1; fi
	@$(BIN)/kv16 "\"$(abspath $(SAMPLE))\""

bench: build
	@for b in $(BUILD)/bench/*_bench; do "$$b"; done

clean:
	@rm -rf build
