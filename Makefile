# The two commands of the project: `make run` converts a file, `make test` builds and runs every test.
# Both install what is missing first (scripts/setup.sh) and build in $(BUILD).
# `make windows` and `make test-windows` do the same for the Windows executable, cross-built in
# $(WINDOWS_BUILD) with MinGW-w64 (scripts/setup-windows.sh) and tested under Wine.

BUILD ?= build
BUILD_TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

IN ?= examples/ejemplo.txt
OUT ?= $(BUILD)/run/ejemplo.xml
RUN_DIR := $(BUILD)/run

WINDOWS_BUILD ?= build-windows
WINDOWS_TOOLCHAIN := cmake/mingw-w64-x86_64.cmake

.PHONY: run test build setup install bench clean setup-windows windows test-windows compare-windows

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

install: build
	cmake --install $(BUILD)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD)

setup-windows:
	@scripts/setup-windows.sh

$(WINDOWS_BUILD)/CMakeCache.txt: | setup-windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	  -DCMAKE_TOOLCHAIN_FILE=$(WINDOWS_TOOLCHAIN)

windows: setup-windows $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target Trevanto

# CTest runs every test program under Wine, the cross build's emulator.
test-windows: setup-windows $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS)

# Converts the same inputs with the Linux executable and with Trevanto.exe under Wine and
# compares everything both write.
compare-windows: build windows
	scripts/compare-windows.sh $(BUILD) $(WINDOWS_BUILD)
