#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the application need,
# but only those that are missing: a second run costs nothing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  # CI's syntax-only pass over the fuzz targets' sources (scripts/clang_check.sh).
  clang
  qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  libfreeimage-dev libtiff-dev libexiv2-dev
  ocl-icd-opencl-dev opencl-c-headers opencl-clhpp-headers pocl-opencl-icd
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils fonts-dejavu-core famfamfam-silk
  zlib1g-dev libzstd-dev
  libimage-exiftool-perl libtiff-tools imagemagick openexr poppler-utils locales
  ffmpeg
  # The peer library the speed benchmarks compare against; never linked into
  # the program or the tests.
  libopencv-imgproc-dev
  # Its threshold-bitmap alignment, for the alignment's side-by-side figures.
  libopencv-photo-dev
  # Its image reading, for the open of a bracket from its files side by side.
  libopencv-imgcodecs-dev
  # Real HDR photographs (CC0 panoramas) the accuracy tests render brackets from.
  blender-data
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

SUDO=()
if [ "$(id -u)" -ne 0 ]; then SUDO=(sudo -E); fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A German locale for the tests that check number formatting under it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  if command -v localedef >/dev/null; then
    "${SUDO[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || true
  fi
fi
