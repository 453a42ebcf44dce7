#!/usr/bin/env bash
# Installs the Debian packages the build needs; quiet when they are all there.
set -euo pipefail
pkgs=(cmake ninja-build g++ clang libclang-rt-dev pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      libglm-dev nlohmann-json3-dev libsqlite3-dev zlib1g-dev libspdlog-dev libfmt-dev
      libtweeny-dev libtsl-ordered-map-dev libcli11-dev libfast-float-dev
      libfontconfig-dev fonts-dejavu-core
      clang-format clang-tidy libgtest-dev libgmock-dev libbenchmark-dev sqlite3
      xvfb xauth xdotool python3-matplotlib python3-numpy sox
      fonts-noto-cjk python3-fonttools)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
