# The two commands of the project: `make run` converts a file, `make test` builds and runs every test.
# Both install what is missing first (scripts/setup.sh) and build in $(BUILD).
# `make windows` and `make test-windows` do the same for the Windows executable, cross-built in
# $(WINDOWS_BUILD) with MinGW-w64 (scripts/setup-windows.sh) and tested under Wine.
# `make test-sanitize` runs every test again under AddressSanitizer and UndefinedBehaviorSanitizer,
# `make fuzz` runs the libFuzzer targets of fuzz/ for a bounded time; each has a build folder of its own.

BUILD ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

IN ?= examples/ejemplo.txt
OUT ?= $(BUILD)/run/ejemplo.xml
RUN_DIR := $(BUILD)/run

WINDOWS_BUILD ?= build-windows
WINDOWS_TOOLCHAIN := cmake/mingw-w64-x86_64.cmake

SANITIZE_BUILD ?= build-sanitize
# A sanitizer report ends the program with this status, which no test expects of the converter.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:exitcode=86 UBSAN_OPTIONS=print_stacktrace=1:exitcode=86

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# One per folder of seeds: the replay test requires seeds for every target.
FUZZ_TARGETS := $(notdir $(wildcard fuzz/corpus/*))
# New corpus entries and crashes go to the build folder; the seeds in fuzz/corpus stay as written.
FUZZ_OUT := $(FUZZ_BUILD)/findings

.PHONY: run test test-sanitize fuzz build setup install bench bench-run clean setup-windows \
  windows test-windows compare-windows

setup:
	@scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The program leaves its temporary files in the current folder, so it runs in a scratch folder.
run: build
	@mkdir -p $(RUN_DIR)
	cd $(RUN_DIR) && $(abspath $(BUILD))/app/Trevanto "$(abspath $(IN))" "$(abspath $(OUT))"
	@echo "Salida: $(abspath $(OUT))"

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTREVANTO_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# One target after the other, each for FUZZ_SECONDS. Inputs up to 64 KiB: more than a group of 100
# movements, and still short to convert.
fuzz:
	@scripts/setup-fuzz.sh
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTREVANTO_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for target in $(FUZZ_TARGETS); do \
	  echo "== fuzz_$$target: $(FUZZ_SECONDS) s"; \
	  mkdir -p $(FUZZ_OUT)/corpus/$$target $(FUZZ_OUT)/crashes/$$target && \
	  $(SANITIZER_ENV) $(abspath $(FUZZ_BUILD))/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) \
	    -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_OUT)/crashes/$$target/ \
	    $(FUZZ_OUT)/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done

install: build
	cmake --install $(BUILD)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Whole conversions of generated files against the time of `cp` of each file; always on a
# Release build. The sizes, the holder group and the rounds can be changed, for example
# `make bench-run BENCH_SIZES="5000 20000" BENCH_HOLDERS=0 BENCH_RUNS=3`.
BENCH_SIZES ?= 20000 100000
BENCH_HOLDERS ?= 250000
BENCH_RUNS ?= 5
BENCH_MEMORY_MB ?= 1024
BENCH_TIMEOUT ?= 120

bench-run: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS) --target Trevanto generate_input
	bench/run_benchmark.sh --sizes "$(BENCH_SIZES)" --holders $(BENCH_HOLDERS) \
	  --runs $(BENCH_RUNS) --memory-mb $(BENCH_MEMORY_MB) --timeout $(BENCH_TIMEOUT) $(BUILD)

clean:
	rm -rf $(BUILD)

setup-windows:
	@scripts/setup-windows.sh

$(WINDOWS_BUILD)/CMakeCache.txt: | setup-windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	  -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN)

windows: setup-windows $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target Trevanto

# CTest runs every test program under Wine, the cross build's emulator; then the Linux and the
# Windows executables convert the same inputs and everything they write is compared.
test-windows: build setup-windows $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)
	scripts/compare-windows.sh $(BUILD) $(WINDOWS_BUILD)

# Converts the same inputs with the Linux executable and with Trevanto.exe under Wine and
# compares everything both write.
compare-windows: build windows
	scripts/compare-windows.sh $(BUILD) $(WINDOWS_BUILD)
