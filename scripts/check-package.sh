#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Barnyvale developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the Debian package and checks it without installing it: unpacked into a scratch
# directory, its desktop entry and metadata must validate, every icon size must be there, and
# the program its desktop entry names must start and paint its first frame.
# Needs desktop-file-utils and appstream. Usage: scripts/check-package.sh [build directory]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "check-package: $*" >&2
    exit 1
}
for tool in cpack dpkg-deb desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is missing (apt-get install desktop-file-utils appstream)"
done

cmake --build "$build" -j2 --target barnyvale
rm -f "$build"/barnyvale_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/barnyvale_*.deb)
echo "package: $deb"
dpkg-deb -x "$deb" "$scratch/root"
usr=$scratch/root/usr

# The window system plugins are loaded at run time, so the dependency is named by hand.
dpkg-deb -f "$deb" Depends | grep -q 'qt6-qpa-plugins' || fail "Depends does not name qt6-qpa-plugins"
# The sound plugin sits where the program looks for it, and its libraries are in Depends.
[ -n "$(find "$usr/lib" -path '*/barnyvale/barnyvale_sound.so')" ] \
    || fail "no sound plugin in the package's lib/barnyvale"
for library in libqt6multimedia6 libespeak-ng1; do
    dpkg-deb -f "$deb" Depends | grep -q "$library" || fail "Depends does not name $library"
done

desktop=$usr/share/applications/barnyvale.desktop
metainfo=$usr/share/metainfo/io.github.barnyvale.Barnyvale.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "metadata does not validate"
grep -q '<launchable type="desktop-id">barnyvale.desktop</launchable>' "$metainfo" \
    || fail "metadata does not launch barnyvale.desktop"

icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 32 48 64 128 256; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    file "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not $size x $size"
done

# The program as the desktop entry starts it, field codes left out.
read -r program _ < <(sed -n 's/^Exec=//p' "$desktop")
[ -x "$usr/bin/$program" ] || fail "Exec names $program, which the package does not install"
trace=$(cd "$scratch" && QT_QPA_PLATFORM=offscreen BARNYVALE_TRACE_STARTUP=quit \
    timeout 60 "$usr/bin/$program" 2>&1) || fail "$program did not start: $trace"
grep -q '^first-paint ' <<<"$trace" || fail "$program painted no frame: $trace"

echo "package OK: $(dpkg-deb -f "$deb" Package) $(dpkg-deb -f "$deb" Version)," \
    "$(dpkg-deb -c "$deb" | wc -l) entries"
