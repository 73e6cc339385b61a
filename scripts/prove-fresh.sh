#!/usr/bin/env bash
# Proves that the README's `make test` works on a fresh Debian 12 machine without touching this one:
# a minimal bookworm root made with debootstrap, a new user in it with sudo, a clone of the
# committed HEAD, then `make test` as that user. Run as root: prove-fresh.sh [DIR [TARGET...]]
# (default /work/fresh and `test`; for example `prove-fresh.sh /work/fresh test test-asan fuzz`).
#
# DIR/base is the untouched debootstrap result, kept for later runs; DIR/run is a copy of it made
# anew each time. Logs and timings go to DIR/*.log. Everything mounted is unmounted on the way out.
set -eu
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$(realpath -m "${1:-/work/fresh}")"
shift || true
targets="${*:-test}"
[[ $targets =~ ^[a-z0-9\ -]+$ ]] || { echo "prove-fresh: make targets are plain names: '$targets'" >&2; exit 2; }
base="$dir/base"
root="$dir/run"
suite=bookworm
user=fresh

[ "$(id -u)" -eq 0 ] || { echo "prove-fresh: run as root (debootstrap, chroot and mount need it)" >&2; exit 2; }
git -C "$here" diff --quiet HEAD || echo "prove-fresh: uncommitted changes are not part of the proof" >&2

# The mirror this machine's apt already uses.
mirror=$(grep -hoE '^(URIs:|deb) +[a-z]+://[^ ]+/debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
           /etc/apt/sources.list.d/*.list 2>/dev/null | head -1 | awk '{print $2}')
mirror=${mirror:-http://deb.debian.org/debian}
security=${mirror%/debian}/debian-security

mkdir -p "$dir"
stamp() { date +%s; }
t0=$(stamp)

if [ ! -f "$base/.varn-base-done" ]; then
  command -v debootstrap >/dev/null || { apt-get update -qq; DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap; }
  rm -rf "$base"
  echo "prove-fresh: debootstrap $suite from $mirror into $base (log $dir/debootstrap.log)"
  debootstrap --variant=minbase "$suite" "$base" "$mirror" >"$dir/debootstrap.log" 2>&1 \
    || { tail -20 "$dir/debootstrap.log" >&2; exit 1; }
  printf 'deb %s %s main\ndeb %s %s-updates main\ndeb %s %s-security main\n' \
    "$mirror" "$suite" "$mirror" "$suite" "$security" "$suite" >"$base/etc/apt/sources.list"
  touch "$base/.varn-base-done"
fi
t1=$(stamp)

rm -rf "$root"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# Packages installed in a chroot start no services.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
  done
}
trap cleanup EXIT
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount -t sysfs sysfs "$root/sys" && mounted+=("$root/sys")
mount --bind /dev "$root/dev" && mounted+=("$root/dev")
mount -t tmpfs -o mode=1777 shm "$root/dev/shm" && mounted+=("$root/dev/shm")
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts" && mounted+=("$root/dev/pts")

# What the user of a new machine has before the README: git to clone, make to run it, sudo as an
# ordinary user. Nothing of the build itself.
echo "prove-fresh: git, make and sudo for user '$user' (log $dir/prepare.log)"
chroot "$root" /bin/bash -ec "
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends git make sudo
  useradd -m -s /bin/bash $user
  echo '$user ALL=(ALL) NOPASSWD: ALL' >/etc/sudoers.d/$user
" >"$dir/prepare.log" 2>&1 || { tail -20 "$dir/prepare.log" >&2; exit 1; }
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Package}\n' | sort >"$dir/packages-before.txt"

commit=$(git -C "$here" log --oneline -1)
git -C "$here" bundle create "$root/home/$user/varnmd.bundle" HEAD >/dev/null 2>&1
chroot "$root" chown "$user:" "/home/$user/varnmd.bundle"
t2=$(stamp)

echo "prove-fresh: git clone and make $targets as '$user' (log $dir/make-test.log)"
set +e
chroot "$root" /usr/sbin/runuser -l "$user" -c "
  git clone -q varnmd.bundle varnmd && cd varnmd && git log --oneline -1 && make $targets FUZZ_SECONDS=10" \
  >"$dir/make-test.log" 2>&1
rc=$?
set -e
t3=$(stamp)
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Package}\n' | sort >"$dir/packages-after.txt"
comm -13 "$dir/packages-before.txt" "$dir/packages-after.txt" >"$dir/packages-installed.txt"

grep -E 'Installing:|tests passed|tests failed' "$dir/make-test.log" | cut -c1-300 || true
{
  echo "commit:           $commit"
  echo "mirror:           $mirror"
  echo "debootstrap:      $((t1 - t0)) s (0 when DIR/base was kept from an earlier run)"
  echo "prepare:          $((t2 - t1)) s"
  echo "make $targets: $((t3 - t2)) s (install, configure, build, run)"
  echo "packages by make: $(wc -l <"$dir/packages-installed.txt") (list: $dir/packages-installed.txt)"
  echo "status:           $rc"
} | tee "$dir/summary.txt"
[ $rc -eq 0 ] || { tail -40 "$dir/make-test.log" >&2; exit 1; }
echo "prove-fresh: passed"
