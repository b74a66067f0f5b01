#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12 (the URW fonts
# are the ones libwmf draws the text of Windows metafiles with; clang and its
# runtime libraries, libFuzzer among them, build the fuzz targets; the format
# check runs clang-format 14 by that name; Xvfb, xdotool, ImageMagick and
# Python run the end-to-end tests; libX11 and libXdamage let
# measure-startup.sh stamp the paint; Qt's Spanish translation gives its
# own menus, a text box's, in the game's language), and the
# es_ES.UTF-8 locale the decimal-separator test runs under. Run it as root or
# as a user who may use sudo.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps.sh: run it as root, or install sudo" >&2
    exit 1
  fi
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential cmake pkg-config clang clang-format-14 libclang-rt-14-dev libxcb1-dev \
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-translations-l10n \
  libwmf-dev libemf2svg-dev libfreetype-dev libpng-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-liberation2 fonts-dejavu-core fonts-urw-base35 fontconfig \
  locales xvfb xauth xdotool imagemagick python3 libx11-6 libxdamage1 >/dev/null
# The Spanish locale: enabled in /etc/locale.gen (kept there for later
# locale-gen runs) and generated.
if ! locale -a 2>/dev/null | grep -qix 'es_ES\.utf-\?8'; then
  $SUDO sed -i 's/^# *\(es_ES\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'es_ES.UTF-8 UTF-8' /etc/locale.gen || echo 'es_ES.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
