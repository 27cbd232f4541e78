#!/usr/bin/env bash
# Checks the README's promise that two commands set everything up on a fresh
# machine: builds a minimal Debian 12 root with debootstrap (from the mirror
# this machine's apt already uses), adds only git and ca-certificates, clones
# this checkout's committed HEAD into it and runs `./run --headless --frames
# 120` and then `./test` there, then builds the Debian package, installs it
# with apt-get and plays one headless run from the installed path, printing
# what each did and how long it took.
#   fresh-debian-check.sh [ROOT_DIR]   (default /var/tmp/obverse-fresh-debian;
#                                       an existing folder there is replaced)
# Needs root (debootstrap and chroot). Takes a while: the debootstrap, then
# every package the game and its tests install, then the whole test suite.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
target=${1:-/var/tmp/obverse-fresh-debian}
if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-debian-check: run it as root (it uses debootstrap and chroot)" >&2
  exit 2
fi

# The first Debian mirror of this machine's apt sources, in either format.
mirror=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*debian\/\?\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
if [ -z "$mirror" ]; then
  mirror=$(sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]*\)[[:space:]]\+bookworm[[:space:]].*/\2/p' \
    /etc/apt/sources.list 2>/dev/null | head -n 1)
fi
if [ -z "$mirror" ]; then
  echo "fresh-debian-check: no Debian mirror found in this machine's apt sources" >&2
  exit 2
fi

if ! command -v debootstrap >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi

mounts=()
cleanup() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
bind() {
  mkdir -p "$target$1"
  mount --bind "$1" "$target$1"
  mounts+=("$target$1")
}

step() {
  local what=$1 start end status
  shift
  echo "== $what"
  start=$(date +%s)
  set +e
  "$@"
  status=$?
  set -e
  end=$(date +%s)
  results+=("$(printf '%-40s exit %3d  %5d s' "$what" "$status" "$((end - start))")")
  return 0
}
results=()

rm -rf "$target"
step "debootstrap bookworm (minbase)" debootstrap --variant=minbase bookworm "$target" "$mirror"
cp /etc/resolv.conf "$target/etc/resolv.conf"
mkdir -p "$target/proc" "$target/sys"
mount -t proc proc "$target/proc" && mounts+=("$target/proc")
mount -t sysfs sys "$target/sys" && mounts+=("$target/sys")
bind /dev
bind /dev/pts
bind /dev/shm

# A machine behind a network that re-signs TLS carries its own certificate
# authorities, and Node.js reads them only when told: the fresh root gets the
# same local authorities and the same hint, and nothing else of this machine.
mkdir -p "$target/usr/local/share/ca-certificates"
cp -r /usr/local/share/ca-certificates/. "$target/usr/local/share/ca-certificates/" 2>/dev/null || true
ca_env=()
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ]; then ca_env+=("NODE_EXTRA_CA_CERTS=$NODE_EXTRA_CA_CERTS"); fi
in_root() {
  chroot "$target" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 "${ca_env[@]}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin bash -c "$1"
}
step "apt-get install git ca-certificates" in_root \
  'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends git ca-certificates >/dev/null'
step "git clone of this checkout's HEAD" git clone -q --no-local "$repo" "$target/root/obverse"
step "./run --headless --frames 120" in_root 'cd /root/obverse && ./run --headless --frames 120 2>/root/run.stderr; status=$?; echo "(stderr: $(wc -l </root/run.stderr) lines)"; exit $status'
step "./test" in_root 'cd /root/obverse && ./test'
step "./run --headless --frames 120 (again)" in_root 'cd /root/obverse && ./run --headless --frames 120 >/dev/null'
# The Debian package, installed as a player installs it, plays from the
# installed path with the installed data, from a folder far from the tree.
step "./run --package" in_root 'cd /root/obverse && ./run --package'
step "apt-get install ./obverse_*.deb" in_root \
  'cd /root/obverse/build-package/package && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./obverse_*.deb >/dev/null'
step "/usr/bin/obverse --headless --frames 60" in_root \
  'cd / && /usr/bin/obverse --headless --frames 60 --data /tmp/obverse-installed | grep -q "\"title\":\"Level 1\""'

echo "== fresh Debian 12 in $target (node $(in_root 'node --version' 2>/dev/null || echo none))"
printf '%s\n' "${results[@]}"
for r in "${results[@]}"; do
  case $r in *"exit   0"*) ;; *) exit 1 ;; esac
done
