#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those missing.
# A second run on a machine that has them all does nothing and asks no network.
# Everything it prints goes to standard error: standard output belongs to the
# game that ./run starts after it.
set -euo pipefail
exec 1>&2

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev
  nlohmann-json3-dev libfmt-dev libstb-dev fonts-dejavu-core fonts-quicksand
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev python3
  desktop-file-utils appstream file
)
if [ "${OBVERSE_WITH_WEB:-0}" = 1 ]; then
  packages+=(emscripten chromium python3 python3-fonttools)
  # The other two browser engines the phone build is played in, each headed
  # in a window on a virtual X display.
  packages+=(firefox-esr webkit2gtk-driver xvfb xauth)
  # A machine whose Node.js comes with its own npm (a non-Debian build of
  # nodejs) cannot take Debian's npm package beside it: ask for npm only
  # where there is none.
  if ! command -v npm >/dev/null 2>&1; then packages+=(nodejs npm); fi
fi
# A virtual X display, to measure the desktop window under a display server
# (bench_draw_list runs without one on SDL's offscreen driver).
if [ "${OBVERSE_WITH_XVFB:-0}" = 1 ]; then
  packages+=(xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "installing: ${missing[*]}"
# The package lists are fetched once: a later call in the same run (the
# browser test asks for its own packages) finds the mark of the first and
# uses the lists it fetched.
fetched="${TMPDIR:-/tmp}/obverse-apt-lists-fetched"
if ! find "$fetched" -mmin -60 2>/dev/null | grep -q .; then
  $sudo apt-get update -qq
  touch "$fetched"
fi
# A mirror that fails for a moment must not fail the run: three tries.
for attempt in 1 2 3; do
  if DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null; then
    exit 0
  fi
  [ "$attempt" -lt 3 ] && { echo "install failed (try $attempt of 3); trying again"; sleep 15; }
done
exit 1
