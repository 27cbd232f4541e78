#!/usr/bin/env bash
# Builds the desktop game's Debian package: a Release build of the two
# programs in build-package/ (no tests, no benchmarks), then `cpack -G DEB`,
# which installs them with the level book, launcher entry, icons, metainfo,
# manual pages and licences under /usr and finds the package's Depends from
# the libraries the programs link (dpkg-shlibdeps).
#   scripts/package.sh      (or ./run --package)
# Prints the path of build-package/package/obverse_VERSION_ARCH.deb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
"$root/scripts/configure.sh" build-package -DCMAKE_BUILD_TYPE=Release \
  -DOBVERSE_TESTS=OFF -DOBVERSE_BENCH=OFF >&2
(cd "$root/build-package" && cpack -G DEB >&2)
ls "$root"/build-package/package/obverse_*.deb
