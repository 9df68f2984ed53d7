# SPDX-FileCopyrightText: 2026 The Barnyvale developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# make run     install what is missing, build, start the game (screenshot when headless)
# make test    install what is missing, build, run the test suite
# make build   configure and build with the "dev" preset
# make format  clang-format the C++ sources in place
# make clean   remove the build directories

SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c
.DEFAULT_GOAL := build
MAKEFLAGS += --no-print-directory

# Debian 12 packages needed to build the game.
BUILD_PACKAGES := cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev
# Extra packages for the end-to-end tests (virtual display, input, screenshots).
TEST_PACKAGES := $(BUILD_PACKAGES) xvfb xdotool imagemagick xauth

PRESET := dev

# Files that `make format` covers: C++ under these directories, plus top-level *.cpp/*.h.
FORMAT_DIRS := $(wildcard src tests bench)
list_sources = { $(if $(FORMAT_DIRS),find $(FORMAT_DIRS) -type f \( -name '*.cpp' -o -name '*.h' \) -print0;) \
                 find . -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) -print0; }

# The steps below must run in order, even under `make -j`.
.NOTPARALLEL:
.PHONY: run test build format format-check clean deps test-deps

run: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j$$(nproc)
	bash scripts/run-game.sh

test: test-deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j$$(nproc)
	ctest --preset $(PRESET)

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j$$(nproc)

format:
	$(list_sources) | xargs -0 -r clang-format -i --verbose

clean:
	rm -rf build build-asan

# Helpers -------------------------------------------------------------------

deps:
	bash scripts/install-deps.sh $(BUILD_PACKAGES)

test-deps:
	bash scripts/install-deps.sh $(TEST_PACKAGES)

# Exits non-zero when a file is not formatted; changes nothing.
format-check:
	$(list_sources) | xargs -0 -r clang-format --dry-run --Werror
