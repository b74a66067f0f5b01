#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12 (the URW fonts
# are the ones libwmf draws the text of Windows metafiles with; clang and its
# runtime libraries, libFuzzer among them, build the fuzz targets; Xvfb,
# xdotool, ImageMagick and Python run the end-to-end tests).
set -euo pipefail
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake pkg-config clang libclang-rt-14-dev \
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins \
  libwmf-dev libemf2svg-dev libfreetype-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-liberation2 fonts-dejavu-core fonts-urw-base35 fontconfig \
  xvfb xauth sox xdotool imagemagick python3 >/dev/null
