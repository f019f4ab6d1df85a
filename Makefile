# The two entry points of a fresh machine: `make demo` and `make test`.
BUILD_DIR ?= build
JOBS ?= 2
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build test demo fuzz bench bench-gui clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && LC_ALL=C.UTF-8 ctest --output-on-failure -j $(JOBS)

demo: build
	@bash scripts/demo.sh $(BUILD_DIR)

# libFuzzer targets (clang); see fuzz/README.md.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOSHU_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

# moshu_gui_bench (the desktop window's figures) exists when the window is built.
bench: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target moshu_benchmarks
	@$(BUILD_DIR)/bench/moshu_bench
	@if [ -x $(BUILD_DIR)/bench/moshu_gui_bench ]; then $(BUILD_DIR)/bench/moshu_gui_bench; fi
	@if [ -x $(BUILD_DIR)/bench/moshu_text_pane_bench ]; then $(BUILD_DIR)/bench/moshu_text_pane_bench; fi

bench-gui: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target moshu_gui_bench
	@$(BUILD_DIR)/bench/moshu_gui_bench

clean:
	rm -rf $(BUILD_DIR) build-fuzz
