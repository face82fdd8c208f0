# The suite's commands. PRESET selects the CMake preset (default, debug, asan).
PRESET ?= default
BUILD := build/$(PRESET)
BIN := $(BUILD)/bin
SAMPLE := $(BUILD)/samples/line1/LINE1.KV5

.PHONY: all deps configure build test run bench clean

all: build

deps:
	@sh scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

test: build
	@QT_QPA_PLATFORM=offscreen LC_ALL=C ctest --preset $(PRESET)

run: build
	@if [ ! -x $(BIN)/kv16 ]; then echo "kv16 is not built yet"; exit 1; fi
	@$(BIN)/kv16 "\"$(abspath $(SAMPLE))\""

bench: build
	@for b in $(BUILD)/bench/*_bench; do "$$b"; done

clean:
	@rm -rf build
