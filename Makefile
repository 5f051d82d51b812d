# The front door.
#   make run     install what is missing, build, and start Orvella in build/run with the content
#   make test    install what is missing, build, and run every test
PRESET ?= default
BUILD_DIR := build/$(PRESET)
RUN_DIR := build/run

.PHONY: all deps configure build run test bench asan fuzz pictures artwork format format-check lint lint-changed clean package

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja:
	cmake --preset $(PRESET)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build --preset $(PRESET)

# Builds only the program it starts.
run: configure
	cmake --build --preset $(PRESET) --target orvella
	scripts/run-folder . $(RUN_DIR)
	cd $(RUN_DIR) && exec ../../$(BUILD_DIR)/app/orvella

# Builds the test programs and what they need, not the benchmarks or the generators.
test: configure
	cmake --build --preset $(PRESET) --target test_programs
	ctest --preset $(PRESET)

# The X11 start-up row needs Xvfb; without it that row says it was not measured and the rest still runs.
bench: configure
	@scripts/install-deps --bench || echo "make bench: without Xvfb the X11 start-up row is not measured"
	cmake --build --preset $(PRESET) --target orvella_bench
	$(BUILD_DIR)/bench/orvella_bench

package: build
	@scripts/install-deps --package
	cmake --build --preset $(PRESET) --target package

asan:
	$(MAKE) test PRESET=asan

# Builds the libFuzzer targets with clang (preset fuzz) and runs each for FUZZ_SECONDS seconds (default
# 30); fails on any finding. Never part of `make test`.
fuzz:
	@scripts/install-deps --fuzz
	scripts/run-fuzz

# Regenerate the committed week pictures and artwork from their generators.
pictures: configure
	cmake --build --preset $(PRESET) --target orvella_weekpics
	$(BUILD_DIR)/tools/weekpics/orvella_weekpics content/growth.csv Data

artwork: configure
	cmake --build --preset $(PRESET) --target orvella_artwork
	$(BUILD_DIR)/tools/artwork/orvella_artwork .

SOURCES = find app core ui tests bench tools fuzz packaging -name '*.cpp' -o -name '*.h'

format:
	@scripts/install-deps --lint
	$(SOURCES) | xargs clang-format -i

# Fails when a file differs from what clang-format makes of it.
format-check:
	@scripts/install-deps --lint
	$(SOURCES) | xargs clang-format --dry-run --Werror

# clang-tidy with the repository's .clang-tidy over every target; any finding fails.
lint:
	@scripts/install-deps --lint
	cmake --preset lint
	cmake --build --preset lint

# The same checks over what changed since the whole tree last passed `make lint` (see scripts/lint-changed).
lint-changed:
	@scripts/install-deps --lint
	scripts/lint-changed

clean:
	rm -rf build
