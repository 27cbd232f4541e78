#!/usr/bin/env bash
# The phone build's browser test: builds the bundle (build-web/), serves it on
# a free loopback port, plays it in headless Chromium with a phone's touch
# screen (web/test/phone_test.mjs), then in Gecko and WebKit under Xvfb
# (web/test/engines_test.mjs), and stops the server. The Chromium part's
# last line is "web: N passed, M failed", each other engine's
# "web-ENGINE: N passed, M failed", or "web-ENGINE: skipped: REASON" where
# that engine cannot be installed or started here (which fails nothing). On a machine where a tool it needs cannot be had
# (Chromium, emscripten, Node.js, or playwright-core from npm) it prints
# "web: skipped: REASON" and exits 77, which ./test reports as skipped rather
# than failed. Screenshots of the steps go to build-webtest/.
#   OBVERSE_WEB_TEST_TIMEOUT   seconds the browser part may take before it counts as
#                              hung (default 900; a run takes 1.5 minutes on 15 cores)
#   OBVERSE_NO_WEB=1           skips it all (quicker while developing)
# With --bench FILE it measures instead of testing (web/test/phone_bench.mjs:
# the start-up and the frames at a phone's profile) and writes the figures
# to FILE as JSON; ./run --bench shows them.
set -euo pipefail
bench=""
if [ "${1:-}" = "--bench" ]; then bench=$(realpath -m "${2:?--bench needs a file}"); fi
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
skip() {
  echo "web: skipped: $1"
  if [ -n "${OBVERSE_SKIP_REASONS:-}" ]; then echo "$1" >>"$OBVERSE_SKIP_REASONS"; fi
  exit 77
}
if [ "${OBVERSE_NO_WEB:-0}" = 1 ]; then skip "OBVERSE_NO_WEB=1"; fi

# The browser, the compiler and Node.js are tools this test may not get (a
# machine without those Debian packages or without a network to fetch them):
# their absence skips the test; anything failing once they are here fails it.
OBVERSE_WITH_WEB=1 bash scripts/install-deps.sh || true
if [ ! -x /usr/lib/chromium/chromium ] && ! command -v chromium >/dev/null 2>&1; then
  skip "Chromium cannot be installed on this machine"
fi
for tool in emcmake node npm; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool cannot be installed on this machine"
done

scripts/web-build.sh

# playwright-core and puppeteer-core from the lock file, without a browser
# of their own; again only when the lock file changed.
tests="$root/web/test"
stamp="$tests/node_modules/.obverse-lock"
if ! cmp -s "$tests/package-lock.json" "$stamp" 2>/dev/null; then
  (cd "$tests" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) ||
    skip "playwright-core or puppeteer-core could not be installed from npm"
  cp "$tests/package-lock.json" "$stamp"
fi

log=$(mktemp)
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -f "$log"
}
trap cleanup EXIT
python3 web/serve.py --dir build-web --host 127.0.0.1 --port 0 --quiet >"$log" 2>&1 &
server=$!
url=""
# Up to a minute for the server to start: it says where it listens at once.
for _ in $(seq 600); do
  url=$(sed -n 's/^serving .* on \(http:[^ ]*\)$/\1/p' "$log")
  [ -n "$url" ] && break
  if ! kill -0 "$server" 2>/dev/null; then break; fi
  sleep 0.1
done
if [ -z "$url" ]; then
  cat "$log"
  echo "web: 0 passed, 1 failed (the server did not start)"
  exit 1
fi

status=0
if [ -n "$bench" ]; then
  OBVERSE_WEB_URL="$url" OBVERSE_BENCH_OUT="$bench" \
    timeout "${OBVERSE_WEB_TEST_TIMEOUT:-900}" node "$tests/phone_bench.mjs" || status=$?
  exit "$status"
fi
OBVERSE_WEB_URL="$url" OBVERSE_WEB_BUNDLE="$root/build-web" OBVERSE_WEB_SHOTS="$root/build-webtest" \
  timeout "${OBVERSE_WEB_TEST_TIMEOUT:-900}" node "$tests/phone_test.mjs" || status=$?
if [ "$status" = 124 ]; then
  echo "web: 0 passed, 1 failed (timed out after ${OBVERSE_WEB_TEST_TIMEOUT:-900} s)"
fi

# Gecko and WebKit draw into windows of their own on a virtual display.
engines=0
if command -v xvfb-run >/dev/null 2>&1; then
  OBVERSE_WEB_URL="$url" timeout "${OBVERSE_WEB_TEST_TIMEOUT:-900}" \
    xvfb-run -a -s "-screen 0 1280x1024x24" node "$tests/engines_test.mjs" || engines=$?
else
  echo "web-gecko: skipped: xvfb-run cannot be installed on this machine"
  echo "web-webkit: skipped: xvfb-run cannot be installed on this machine"
fi
if [ "$engines" = 124 ]; then
  echo "web-engines: 0 passed, 1 failed (timed out after ${OBVERSE_WEB_TEST_TIMEOUT:-900} s)"
fi
if [ "$status" = 0 ]; then status=$engines; fi
exit "$status"
