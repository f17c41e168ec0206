#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs README's test command (./scripts/test.sh) in a plain Debian system of the
# given release, as a new user on that release would: a minimal chroot made with
# debootstrap, the committed HEAD of this checkout cloned into it, the project's
# own bootstrap installing what it needs, and the tests starting their own
# services (Xvfb, D-Bus and AT-SPI, CUPS) inside it.
#
#   scripts/test-on-debian.sh RELEASE      # bookworm or trixie
#
# Needs root (or sudo) and debootstrap. The chroot is kept under
# ${VEMRA_DEBIAN_CACHE:-/var/cache/vemra-debian}/RELEASE and reused by later runs,
# with the packages installed by earlier runs; delete that folder to start afresh.
# The package mirror is the one this machine's apt uses for Debian, or
# $VEMRA_DEBIAN_MIRROR. The exit status is the test command's.
set -euo pipefail

supported_releases=(bookworm trixie)

usage() {
    echo "usage: $0 RELEASE   (one of: ${supported_releases[*]})" >&2
    exit 2
}
[ $# -eq 1 ] || usage
release=$1
[[ " ${supported_releases[*]} " == *" $release "* ]] || usage

if [ "$(id -u)" -ne 0 ]; then
    exec sudo -- "$0" "$@"
fi

say() { echo "test-on-debian: $*" >&2; }

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${VEMRA_DEBIAN_CACHE:-/var/cache/vemra-debian}
root=$cache/$release
ready=$root/.vemra-chroot-ready

command -v debootstrap >/dev/null || {
    say "debootstrap is missing: apt-get install debootstrap"
    exit 2
}

# The mirrors this machine's apt fetches Debian and its security updates from.
host_repository() {
    apt-get indextargets --format '$(REPO_URI)' "Label: $1" 2>/dev/null | head -n 1
}
mirror=${VEMRA_DEBIAN_MIRROR:-$(host_repository Debian)}
security_mirror=${VEMRA_DEBIAN_SECURITY_MIRROR:-$(host_repository Debian-Security)}
if [ -z "$mirror" ]; then
    say "found no Debian mirror in this machine's apt sources; set VEMRA_DEBIAN_MIRROR"
    exit 2
fi

# Nothing may be mounted below a folder that is about to be deleted.
assert_nothing_mounted_below() {
    if findmnt -rn -o TARGET | grep -q "^$1/"; then
        say "something is still mounted below $1; unmount it first"
        exit 1
    fi
}

if [ ! -e "$ready" ]; then
    if [ -e "$root" ]; then
        say "removing the unfinished chroot $root"
        assert_nothing_mounted_below "$root"
        rm -rf --one-file-system "$root"
    fi
    mkdir -p "$cache"
    say "making a $release chroot in $root from $mirror"
    debootstrap --variant=minbase "$release" "$root" "$mirror"

    {
        echo "deb $mirror $release main"
        echo "deb $mirror $release-updates main"
        [ -z "$security_mirror" ] || echo "deb $security_mirror $release-security main"
    } >"$root/etc/apt/sources.list"
    # Packages installed in the chroot must not start their services there.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    touch "$ready"
fi
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# A minimal Debian 12 system has no /etc/hosts (an installed one always has,
# from the installer), and without it "localhost" does not resolve: the
# browser tests' WebDriver could not be reached.
if [ ! -s "$root/etc/hosts" ]; then
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
fi

# The committed HEAD, cloned afresh every run: no build folders, nothing uncommitted.
commit=$(git -C "$repo" rev-parse HEAD)
if [ -n "$(git -C "$repo" status --porcelain --untracked-files=no)" ]; then
    say "note: uncommitted changes in $repo are not tested, only HEAD"
fi
work=/root/vemra
assert_nothing_mounted_below "$root$work"
rm -rf --one-file-system "${root:?}$work"
git clone --quiet --no-checkout --no-hardlinks "$repo" "$root$work"
git -C "$root$work" checkout --quiet --detach "$commit"

# Mount what the tests' services need, and undo it all on the way out, also
# after a failure or an interrupt. Processes still running in the chroot (a test
# server that outlived its test) are ended first, by their process id.
mounted=()
cleanup() {
    local pid
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        if [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ]; then
            kill -KILL "$pid" 2>/dev/null || true
        fi
    done
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
mount_in_chroot() {
    local target=$root$1
    shift
    mount "$@" "$target"
    mounted+=("$target")
    # Mount events below the chroot's mounts stay there and do not reach this machine.
    mount --make-rslave "$target"
}
mount_in_chroot /proc -t proc proc
mount_in_chroot /sys -t sysfs sysfs
mount_in_chroot /dev --bind /dev
mount_in_chroot /dev/pts --bind /dev/pts
mount_in_chroot /dev/shm -t tmpfs -o mode=1777 tmpfs
mount_in_chroot /tmp -t tmpfs -o mode=1777 tmpfs

say "testing $commit on Debian $release"
started=$(date +%s)
status=0
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd $work && ./scripts/test.sh" </dev/null || status=$?
say "Debian $release: exit status $status after $(($(date +%s) - started)) s"
exit "$status"
