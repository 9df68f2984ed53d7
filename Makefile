# SPDX-FileCopyrightText: 2026 The Barnyvale developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# make run     install what is missing, build, start the game (screenshot when headless)
# make test    install what is missing, check the formatting, build, run the test suite; then
#              the same suite built with AddressSanitizer, UBSan and LeakSanitizer; then a
#              short fuzz run
# make build   configure and build with the "dev" preset
# make asan    only the sanitizer build and its test run (build-asan/)
# make fuzz    fuzz the list file reader for longer (FUZZ_LONG_SECONDS, 10 minutes)
# make bench   install what is missing, build the benchmarks (Release, build-bench/) and print
#              one table: start-up and memory against a bare Qt window, handlers, frames,
#              idle CPU, size (docs/performance.md)
# make format  clang-format the C++ sources in place
# make clean   remove the build directories

SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c
.DEFAULT_GOAL := build
MAKEFLAGS += --no-print-directory

# Debian 12 packages needed to build the game: Qt Widgets, and the libraries the additions
# load after the first frame (sound and speech, the record of games and its chart), and the
# Wayland platform plugin. The chart's CMake package asks for Qt's OpenGL modules, whose
# development files Debian only suggests.
BUILD_PACKAGES := cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev \
                  qt6-multimedia-dev libespeak-ng-dev libqt6sql6-sqlite qt6-charts-dev \
                  libqt6opengl6-dev qt6-wayland
# Extra packages for the end-to-end tests (virtual display, input, screenshots), clang with
# its libFuzzer runtime for the fuzz targets, and clang-format for the style check.
# A sound server with a null sink and its recorder for the sound tests, and a headless
# Wayland compositor, with a session bus and the accessibility bus to reach the game there.
TEST_PACKAGES := $(BUILD_PACKAGES) xvfb xdotool imagemagick xauth clang libclang-rt-dev \
                 clang-format pulseaudio pulseaudio-utils sox weston \
                 dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
# Google Benchmark for the benchmarks, which run on a virtual display and click with xdotool;
# the X damage extension's library for the start-up timer, and a session bus as on a desktop.
BENCH_PACKAGES := $(BUILD_PACKAGES) libbenchmark-dev xvfb xdotool imagemagick libxdamage-dev \
                  dbus-daemon
# The sound bench: a private sound server to record its null sink.
BENCH_PACKAGES += pulseaudio pulseaudio-utils

# Seconds of fuzzing: the short run inside `make test`, and `make fuzz`.
FUZZ_SECONDS ?= 60
FUZZ_LONG_SECONDS ?= 600

PRESET := dev

# Files that `make format` covers: C++ under these directories, plus top-level *.cpp/*.h.
FORMAT_DIRS := $(wildcard src tests bench fuzz)
list_sources = { $(if $(FORMAT_DIRS),find $(FORMAT_DIRS) -type f \( -name '*.cpp' -o -name '*.h' \) -print0;) \
                 find . -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) -print0; }

# The steps below must run in order, even under `make -j`.
.NOTPARALLEL:
.PHONY: run test build asan fuzz bench format format-check clean deps test-deps

run: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j$$(nproc)
	bash scripts/run-game.sh

test: test-deps
	$(MAKE) format-check
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j$$(nproc)
	# Suites run side by side; those that time a real display or sound server run alone.
	ctest --preset $(PRESET) -j$$(nproc)
	bash scripts/asan-tests.sh
	bash scripts/fuzz.sh $(FUZZ_SECONDS)

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j$$(nproc)

asan: test-deps
	bash scripts/asan-tests.sh

fuzz: test-deps
	bash scripts/fuzz.sh $(FUZZ_LONG_SECONDS)

bench:
	bash scripts/install-deps.sh $(BENCH_PACKAGES)
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	      -DBARNYVALE_BENCH=ON -DBARNYVALE_WERROR=ON
	cmake --build build-bench -j$$(nproc) \
	      --target barnyvale barnyvale_floor bench_startup bench_frames
	bash scripts/bench.sh build-bench
	cmake --build build-bench -j$$(nproc) --target bench_records && build-bench/bench_records
	cmake --build build-bench -j$$(nproc) --target bench_sound && bash scripts/bench-sound.sh build-bench

format:
	$(list_sources) | xargs -0 -r clang-format -i --verbose

clean:
	rm -rf build build-asan build-fuzz build-bench

# Helpers -------------------------------------------------------------------

deps:
	bash scripts/install-deps.sh $(BUILD_PACKAGES)

test-deps:
	bash scripts/install-deps.sh $(TEST_PACKAGES)

# Exits non-zero when a file is not formatted; changes nothing.
format-check:
	$(list_sources) | xargs -0 -r clang-format --dry-run --Werror
