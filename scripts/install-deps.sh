#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Barnyvale developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: scripts/install-deps.sh PACKAGE...
#
# Makes sure the given Debian packages are installed. Packages that are already there are left
# alone, so on a ready machine this prints one line and touches nothing. Missing ones are
# installed with apt-get as root, or through sudo; without either it prints the command to run
# and exits 1. `apt-get update` runs only when the first install attempt fails, which is what
# happens on a fresh machine whose package lists are empty or stale.
#
# BARNYVALE_SKIP_DEPS=1 skips the whole step (for machines set up by other means).

set -euo pipefail

prog=install-deps

if [[ $# -eq 0 ]]; then
    echo "usage: $0 PACKAGE..." >&2
    exit 2
fi

if [[ ${BARNYVALE_SKIP_DEPS:-0} == 1 ]]; then
    echo "$prog: BARNYVALE_SKIP_DEPS=1, not checking packages"
    exit 0
fi

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "$prog: this is not a Debian-based system; please install the equivalents of: $*" >&2
    exit 1
fi

is_installed()
{
    local status
    status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || return 1
    # "install ok installed", or "hold ok installed" for a held package
    [[ $status == *" ok installed" ]]
}

missing=()
for pkg in "$@"; do
    if ! is_installed "$pkg"; then
        missing+=("$pkg")
    fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
    echo "$prog: all $# packages are installed"
    exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
    echo "$prog: using sudo to install: ${missing[*]}"
else
    echo "$prog: these packages are missing and this user cannot install them:" >&2
    echo "    ${missing[*]}" >&2
    echo "Install them as root with:" >&2
    echo "    apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi

# `env` keeps the variables across sudo whatever its env_reset policy says.
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)

echo "$prog: installing ${missing[*]}"
if ! "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"; then
    echo "$prog: install failed; refreshing the package lists and trying again"
    "${apt_get[@]}" update
    "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"
fi

# Catch a package that apt-get skipped without failing (a name it resolved to something else).
still_missing=()
for pkg in "${missing[@]}"; do
    if ! is_installed "$pkg"; then
        still_missing+=("$pkg")
    fi
done
if [[ ${#still_missing[@]} -ne 0 ]]; then
    echo "$prog: still not installed after apt-get: ${still_missing[*]}" >&2
    exit 1
fi
