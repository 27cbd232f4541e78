#!/usr/bin/env bash
# Makes the phone build's store screenshots (web/page/screenshot-upright.png
# and screenshot-sideways.png, which the manifest lists for an installer to
# show) with the game itself: the headless runner plays a player's level
# part-way, upright and turned sideways, and takes its screenshot. Run it
# after a change to the look, with the desktop build at hand:
#   scripts/make-web-screenshots.sh [PATH-TO-OBVERSE]   (default build/app/obverse)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/app/obverse}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shoot() { # NAME WIDTHxHEIGHT
  local data="$work/$1"
  mkdir -p "$data"
  # A player eleven levels in, three stars on each, at level 12.
  {
    printf '{"version": 1, "ints": {"TutorialShowed": 1, "Stars": 33'
    for n in $(seq 2 12); do printf ', "Lock_%d": 0' "$n"; done
    for n in $(seq 1 11); do printf ', "Star_%d": 3' "$n"; done
    printf '}, "strings": {}}\n'
  } >"$data/prefs.json"
  cat >"$work/$1.txt" <<SCRIPT
frames 90
tap-tile 1 0
frames 40
tap-tile 2 5
frames 90
screenshot $work/$1.png
SCRIPT
  "$game" --script "$work/$1.txt" --size "$2" --data "$data" >/dev/null
  cp "$work/$1.png" "$root/web/page/screenshot-$1.png"
}
shoot upright 720x1280
shoot sideways 1280x720
echo "wrote web/page/screenshot-upright.png and web/page/screenshot-sideways.png"
