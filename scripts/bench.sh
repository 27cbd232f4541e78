#!/usr/bin/env bash
# Builds in Release and runs every benchmark, keeping Google Benchmark's JSON
# in build-release/bench/, then prints each figure beside its goal.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
export SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
dir="$root/build-release"
"$root/scripts/configure.sh" build-release -DCMAKE_BUILD_TYPE=Release -DOBVERSE_TESTS=OFF >/dev/null
out="$dir/bench-results"
mkdir -p "$out"
# The game's window is measured under a display server when the machine has
# Xvfb (OBVERSE_WITH_XVFB=1 scripts/install-deps.sh installs it); without
# one it opens on SDL's offscreen driver.
for exe in "$dir"/bench/bench_*; do
  name=$(basename "$exe")
  echo "running $name" >&2
  run=("$exe")
  if [ "$name" = bench_game_window ] && command -v xvfb-run >/dev/null 2>&1; then
    run=(env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x1024x24" "$exe")
  fi
  "${run[@]}" --benchmark_format=json --benchmark_out="$out/$name.json" \
    --benchmark_out_format=json >/dev/null
done
# The phone build's figures, in headless Chromium; a machine without the
# browser or the compiler skips them with the reason.
phone="$out/phone.json"
rm -f "$phone"
echo "running the phone build's benchmark" >&2
if ! bash "$root/scripts/web-test.sh" --bench "$phone" >"$out/phone.log" 2>&1; then
  reason=$(sed -n 's/^web: skipped: //p' "$out/phone.log" | tail -1)
  python3 -c 'import json, sys; json.dump({"skipped": sys.argv[1]}, open(sys.argv[2], "w"))' \
    "${reason:-it failed (see $out/phone.log)}" "$phone"
fi
python3 "$root/scripts/bench_report.py" "$out" "$root"
