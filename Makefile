# The suite's commands. PRESET selects the CMake preset (default, debug, asan).
PRESET ?= default
BUILD := build/$(PRESET)
BIN := $(BUILD)/bin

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

bench: build
	@for b in $(BUILD)/bench/*_bench; do "$$b"; done

clean:
	@rm -rf build
