# Thin wrapper over CMake: `make run` opens the program, `make test` passes the test suite.
# Both first install whatever Debian packages from debian-packages.txt are missing.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGE_LIST ?= debian-packages.txt

.PHONY: deps build run test package clean

deps:
	@missing=$$(grep -v -e '^#' -e '^$$' $(PACKAGE_LIST) | while read -r p; do \
	  dpkg-query -W -f='$${Status}\n' "$$p" 2>/dev/null | grep -q 'install ok installed' || echo "$$p"; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/main/apparent-dip

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

package: build
	cmake --build $(BUILD) --target package
	@ls $(BUILD)/package/*.deb

clean:
	rm -rf $(BUILD)

# Reliability stages that .ci/run adds after `make test`: the whole test suite built with
# the address and undefined-behaviour sanitizers, and a run of each fuzz target
# (FUZZ_SECONDS each; FUZZ_FLAGS passes more libFuzzer options, such as -fork=2).
BUILD_SANITIZE ?= build-sanitize
BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_FLAGS ?=
FUZZ_TARGETS := text_to_number dms_to_degrees degrees_to_dms attitude command_line table_reader \
  error_message coordinate
SANITIZE := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

.PHONY: test-sanitize fuzz-deps fuzz

test-sanitize: deps
	cmake -S . -B $(BUILD_SANITIZE) -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS=$(SANITIZE)"
	cmake --build $(BUILD_SANITIZE) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(BUILD_SANITIZE) --output-on-failure -j $(JOBS)

fuzz-deps: deps
	@$(MAKE) --no-print-directory deps PACKAGE_LIST=fuzz/debian-packages.txt

# Each target starts from the committed seeds and the corpus it grew in earlier runs; a
# finding stops the run with the input saved in $(BUILD_FUZZ)/findings/.
fuzz: fuzz-deps
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DAPPARENT_DIP_BUILD_APP=OFF -DAPPARENT_DIP_BUILD_TESTS=OFF -DAPPARENT_DIP_BUILD_FUZZ=ON
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	@mkdir -p $(BUILD_FUZZ)/findings
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(BUILD_FUZZ)/corpus/$$t; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s, log in $(BUILD_FUZZ)/fuzz_$$t.log"; \
	  if ! $(BUILD_FUZZ)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	      -print_final_stats=1 -artifact_prefix=$(BUILD_FUZZ)/findings/$$t- $(FUZZ_FLAGS) \
	      $(BUILD_FUZZ)/corpus/$$t fuzz/corpus/$$t > $(BUILD_FUZZ)/fuzz_$$t.log 2>&1; then \
	    tail -n 40 $(BUILD_FUZZ)/fuzz_$$t.log; echo "fuzz_$$t: FINDING"; exit 1; \
	  fi; \
	  grep -h -E 'Done [0-9]+ runs|^#[0-9]+: cov' $(BUILD_FUZZ)/fuzz_$$t.log | tail -n 1; \
	done

# Benchmarks, never part of `make test` or CI (figures and goals in BENCHMARKS.md), both
# built for Release in $(BUILD_BENCH): `make bench` runs the arithmetic and the handler
# benchmarks (BENCH_FLAGS passes Google Benchmark options), `make bench-startup` the
# start-up benchmark on a private Xvfb display (STARTUP_FLAGS passes options such as
# --runs 40 to bench/startup.py), `make bench-batch` a million-row table through
# `apparent-dip batch` and through pandas, then a million stations through
# `apparent-dip section --svg` beside `batch` (BATCH_FLAGS passes options such as --runs 5
# to bench/batch_bench.py).
BUILD_BENCH ?= build-bench
BENCH_FLAGS ?= --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
STARTUP_FLAGS ?=
BATCH_FLAGS ?=

.PHONY: bench bench-startup bench-batch

bench: deps
	@$(MAKE) --no-print-directory deps PACKAGE_LIST=bench/debian-packages.txt
	cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DAPPARENT_DIP_BUILD_BENCH=ON \
	  -DAPPARENT_DIP_BUILD_TESTS=OFF
	cmake --build $(BUILD_BENCH) -j $(JOBS) --target arithmetic_bench handler_bench
	$(BUILD_BENCH)/bench/arithmetic_bench $(BENCH_FLAGS)
	QT_QPA_PLATFORM=offscreen $(BUILD_BENCH)/bench/handler_bench $(BENCH_FLAGS)

bench-startup: deps
	@$(MAKE) --no-print-directory deps PACKAGE_LIST=bench/debian-packages-startup.txt
	python3 bench/startup.py --build-dir $(BUILD_BENCH) $(STARTUP_FLAGS)

bench-batch: deps
	@$(MAKE) --no-print-directory deps PACKAGE_LIST=bench/debian-packages-batch.txt
	cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DAPPARENT_DIP_BUILD_BENCH=ON \
	  -DAPPARENT_DIP_BUILD_TESTS=OFF
	cmake --build $(BUILD_BENCH) -j $(JOBS) --target apparent-dip
	/usr/bin/python3 bench/batch_bench.py --program $(BUILD_BENCH)/main/apparent-dip $(BATCH_FLAGS)

# Windows: a static 64-bit cross-build with mingw-w64 in $(BUILD_WINDOWS), and its tests
# run under wine in a temporary prefix on a private Xvfb display (tools/wine-session.sh).
BUILD_WINDOWS ?= build-windows

.PHONY: windows-deps windows test-windows

windows-deps:
	@$(MAKE) --no-print-directory deps PACKAGE_LIST=packaging/windows/debian-packages.txt

windows: windows-deps
	cmake -S . -B $(BUILD_WINDOWS) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DAPPARENT_DIP_BUILD_APP=OFF
	cmake --build $(BUILD_WINDOWS) -j $(JOBS)

test-windows: windows
	tools/wine-session.sh ctest --test-dir $(BUILD_WINDOWS) --output-on-failure --timeout 300 -j $(JOBS)

# The arithmetic benchmark cross-built and run under wine, to set beside `make bench`.
.PHONY: bench-windows
bench-windows: windows-deps
	cmake -S . -B $(BUILD_WINDOWS)-bench -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DAPPARENT_DIP_BUILD_APP=OFF -DAPPARENT_DIP_BUILD_TESTS=OFF \
	  -DAPPARENT_DIP_BUILD_BENCH=ON
	cmake --build $(BUILD_WINDOWS)-bench -j $(JOBS) --target arithmetic_bench
	tools/wine-session.sh wine $(BUILD_WINDOWS)-bench/bench/arithmetic_bench.exe $(BENCH_FLAGS)

# apparent-dip.exe's start-up under wine against a bare Win32 window (bench/startup_windows.sh,
# bench/startup.py's method), built for Release beside the arithmetic benchmark.
.PHONY: bench-startup-windows

bench-startup-windows: windows-deps
	@$(MAKE) --no-print-directory deps PACKAGE_LIST=bench/debian-packages-startup.txt
	cmake -S . -B $(BUILD_WINDOWS)-bench -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DAPPARENT_DIP_BUILD_APP=OFF -DAPPARENT_DIP_BUILD_TESTS=OFF \
	  -DAPPARENT_DIP_BUILD_BENCH=ON
	cmake --build $(BUILD_WINDOWS)-bench -j $(JOBS) --target apparent-dip startup_baseline_win32
	bench/startup_windows.sh $(BUILD_WINDOWS)-bench/apparent-dip.exe \
	  $(BUILD_WINDOWS)-bench/bench/startup_baseline_win32.exe $(STARTUP_FLAGS)
