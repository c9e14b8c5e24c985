#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages Sorakin needs to build, run, test and package,
# when any is missing.
set -euo pipefail

PACKAGES=(
    cmake ninja-build g++ pkg-config clang-format clang-tidy
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n qt6-l10n-tools qt6-tools-dev-tools
    libkakasi2-dev kakasi kakasi-dic
    libmecab-dev mecab-ipadic-utf8
    libtag1-dev libxxhash-dev
    libgtest-dev
    xvfb xauth fonts-noto-cjk
    ffmpeg python3 python3-mutagen
    desktop-file-utils appstream lintian dpkg-dev fakeroot file man-db xdg-utils libglib2.0-bin shared-mime-info
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
