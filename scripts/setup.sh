#!/usr/bin/env bash
# Installs everything the build, the tests and the sample host need; "setup.sh clang" adds the
# compiler the ci, clang and fuzz presets build with (clang-19, its sanitizer and libFuzzer
# runtimes, and llvm-19, whose symbolizer those runtimes name: without it a sanitizer's report
# names no function; "setup.sh fuzz" is the same).
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  libsqlite3-dev libicu-dev libphonenumber-dev nlohmann-json3-dev libsimdjson-dev iso-codes libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev
  libfreetype-dev libharfbuzz-dev libplist-dev
  libcairo2-dev libpango1.0-dev libzip-dev zlib1g-dev libxml2-dev libpugixml-dev libssl-dev
  fonts-font-awesome fonts-dejavu-core fonts-symbola fonts-noto-color-emoji fonts-droid-fallback python3-fonttools python3-pil clang-format-14 llvm-14
  chromium-headless-shell libpoppler-cpp-dev
  libjpeg62-turbo-dev libpng-dev libexiv2-dev libgif-dev libwebp-dev libtiff-dev libheif-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libtesseract-dev tesseract-ocr-eng
  libxlsxwriter-dev libqpdf-dev
  libtinygltf-dev
  libjs-jquery libjs-d3
)

if [ "${1:-}" = clang ] || [ "${1:-}" = fuzz ]; then
  packages+=(clang-19 libclang-rt-19-dev llvm-19)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
