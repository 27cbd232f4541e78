#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# from its seed corpus: fuzz.sh [SECONDS_EACH] (default 20).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
# Without clang (g++ has no libFuzzer) the targets cannot be built: exit 77,
# which ./test reports as skipped.
if ! command -v clang++ >/dev/null; then
  echo "fuzz: skipped: clang++ is not installed"
  if [ -n "${OBVERSE_SKIP_REASONS:-}" ]; then echo "clang++ is not installed" >>"$OBVERSE_SKIP_REASONS"; fi
  exit 77
fi
dir="$root/build-fuzz"
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOBVERSE_FUZZ=ON -DOBVERSE_TESTS=OFF -DOBVERSE_BENCH=OFF >/dev/null
fi
targets=(fuzz_level_book fuzz_game_settings fuzz_preferences fuzz_runner_script fuzz_level_field
  fuzz_level_in_play)
cmake --build "$dir" --target "${targets[@]}" >/dev/null
# Each run starts from the committed seeds alone, in a corpus folder of its
# own that goes when the run ends: what an earlier run grew cannot make this
# one fail. A finding is still kept in findings/ (and belongs in the seeds
# once mended).
rm -rf "$dir/corpus"
run_corpus=$(mktemp -d "$dir/corpus-run.XXXXXX")
trap 'rm -rf "$run_corpus"' EXIT
for t in "${targets[@]}"; do
  corpus_seed="$root/tests/fuzz/corpus/${t#fuzz_}"
  work="$run_corpus/${t#fuzz_}"
  mkdir -p "$work" "$dir/findings"
  echo "fuzz: $t for ${seconds}s"
  # A finding is kept in the build folder whatever folder the target works in.
  (cd "$dir" && ASAN_OPTIONS=detect_leaks=1 "./tests/fuzz/$t" -max_total_time="$seconds" \
     -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 -artifact_prefix="$dir/findings/$t-" \
     "$work" "$corpus_seed" 2>"$dir/$t.log") || {
    echo "fuzz: $t failed; see $dir/$t.log"; tail -40 "$dir/$t.log"; exit 1; }
done
echo "fuzz: all targets ran clean"
