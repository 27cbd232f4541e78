#!/usr/bin/env bash
# Builds the phone build's bundle into build-web/ (index.html and its script,
# module and data, the manifest and the icons) with Debian's emscripten.
# Incremental: a second run rebuilds only what changed.
#   OBVERSE_WEB_BUILD_TYPE   MinSizeRel (the default: a phone downloads it, and
#                            -Os is an eighth smaller than -O3 for frames that
#                            cost a fraction of their time either way),
#                            Release or Debug
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
OBVERSE_WITH_WEB=1 bash "$root/scripts/install-deps.sh"
# Debian's emscripten runs its JavaScript optimiser on Node.js with the
# packages Debian keeps there.
export NODE_PATH=/usr/share/nodejs
out="$root/build-web"
work="$out/cmake"
# The root project is the one project of every build; a build folder
# configured from another source folder (web/ alone, once) starts afresh.
if [ -f "$work/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$work/CMakeCache.txt"; then
  rm -rf "$work"
fi
type=${OBVERSE_WEB_BUILD_TYPE:-MinSizeRel}
if [ ! -f "$work/build.ninja" ] || ! grep -qx "CMAKE_BUILD_TYPE:STRING=$type" "$work/CMakeCache.txt"; then
  emcmake cmake -S "$root" -B "$work" -G Ninja \
    -DCMAKE_BUILD_TYPE="$type" -DOBVERSE_WEB_OUT="$out" >/dev/null
fi
cmake --build "$work"
