#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs whatever Vemra needs to build, run and test on Debian 12.
# Safe to run again and again: it only calls apt-get when a package is missing,
# never prompts and needs no terminal.
set -euo pipefail

# Every Debian package the project needs, in one place. Add new ones here.
build_packages=(
    cmake
    ninja-build
    g++
    qt6-base-dev
    qt6-svg-dev
    libgl-dev # Qt's CMake configuration looks for the OpenGL headers
    libcups2-dev # printing goes to CUPS
    gettext # the catalogue of the interface's texts (po/): xgettext, msgmerge, msgfmt, msgcmp
    python3 # writes the catalogue as the core's table
)
runtime_packages=(
    fonts-ipafont-gothic # Japanese Gothic face for the interface
    qt6-translations-l10n # Qt's own dialog buttons in Japanese
)
test_packages=(
    libgtest-dev
    googletest
    librapidcheck-dev # random gesture sequences, shrunk to a shortest failing one
    libbenchmark-dev  # vemra-bench
    # The core must also build with em++ (WebAssembly) and clang++.
    emscripten
    clang
    xvfb
    xauth
    xdotool
    imagemagick
    openbox
    x11-utils
    wmctrl # asks the window manager to close a window, as its close box does
    locales
    # Install test: the freedesktop validators, and what CPack needs to work out
    # the Debian package's dependencies.
    desktop-file-utils
    appstream
    dpkg-dev
    file
    # Accessibility test: a private D-Bus session, the AT-SPI bus and pyatspi.
    dbus-daemon
    dbus-bin
    at-spi2-core
    python3-pyatspi
    # Printing tests start their own CUPS scheduler with a PDF printer and
    # read the pages back.
    cups
    cups-client
    cups-bsd
    printer-driver-cups-pdf
    poppler-utils
    # Figure tests: SVG figures rendered back to pixels, and a small full
    # disk (a tmpfs in a mount namespace of the test's own, unshare).
    librsvg2-bin
    util-linux
    # The web page's tests drive Debian's Chromium headless through WebDriver.
    chromium
    chromium-driver
    python3-selenium
    python3-pytest
)
# What scripts/web.sh needs to build the page with em++ and serve it.
web_packages=(
    emscripten
    # Minifies the page's script and style sheet.
    esbuild
    # Runs the compiled core at build time: the window as it opens.
    nodejs
    # The page's files also in brotli, beside gzip, for servers that send them.
    brotli
    # The home-screen icons of phones and tablets, drawn from the SVG icon.
    librsvg2-bin
    cmake
    ninja-build
    python3
)
# `bootstrap.sh run` installs what building and running the program needs;
# `bootstrap.sh test` (the default) adds what the tests and benchmarks need;
# `bootstrap.sh web` installs only what building and serving the web page need.
packages=("${build_packages[@]}" "${runtime_packages[@]}")
mode=${1:-test}
if [ "$mode" = test ]; then
    packages+=("${test_packages[@]}" "${web_packages[@]}")
elif [ "$mode" = web ]; then
    packages=("${web_packages[@]}")
fi

# Locales the tests switch to, to show that readouts do not follow the
# user's decimal separator.
# English and Japanese users for the choice of the interface's language.
test_locales=(de_DE.UTF-8 en_US.UTF-8 ja_JP.UTF-8)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo -n "$@" </dev/null
    else
        echo "bootstrap: run as root or install sudo to install packages" >&2
        return 1
    fi
}

is_installed() {
    [ "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)" = "ii " ]
}

missing=()
for package in "${packages[@]}"; do
    is_installed "$package" || missing+=("$package")
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "bootstrap: installing ${missing[*]}" >&2
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold \
        "${missing[@]}" </dev/null
fi

[ "$mode" = test ] || exit 0

# `locale -a` spells UTF-8 as "utf8"; compare without case, dashes or dots.
normalise_locale() { tr '[:upper:]' '[:lower:]' | tr -d '.-'; }
available_locales=$(locale -a 2>/dev/null | normalise_locale)
for name in "${test_locales[@]}"; do
    wanted=$(printf '%s' "$name" | normalise_locale)
    if ! grep -qxF "$wanted" <<<"$available_locales"; then
        echo "bootstrap: generating locale $name" >&2
        language=${name%%.*}
        charset=${name#*.}
        as_root localedef -i "$language" -f "$charset" "$name"
    fi
done
