#!/usr/bin/env bash
# Usage: wine-fonts.sh PREFIX
# Puts Wine's own fonts (Debian's fonts-wine) into the Wine prefix PREFIX:
# Marlett draws the caption's minimize, maximize and close buttons, Tahoma
# and MS Sans Serif the texts; without them Wine takes a substitute and the
# buttons show the letters "0 2 r". Wine 8 here does not load them from
# where the package installs them, only from the prefix's windows\Fonts.
# Safe to run again: fonts already in place are left alone, so a prefix made
# before it ran gets them as well.
set -euo pipefail
fonts=/usr/share/wine/fonts
prefix=$1
[ -f "$fonts/marlett.ttf" ] || { echo "no Wine fonts in $fonts: Debian's fonts-wine is missing (tools/setup.sh installs it)" >&2; exit 1; }
[ -d "$prefix/drive_c/windows" ] || { echo "no Wine prefix in $prefix" >&2; exit 1; }
mkdir -p "$prefix/drive_c/windows/Fonts"
# Copies that keep the package's times, so a copy is only made anew when
# the package brings a newer font.
cp -p -u "$fonts"/* "$prefix/drive_c/windows/Fonts/"
