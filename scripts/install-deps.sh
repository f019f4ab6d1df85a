#!/usr/bin/env bash
# Installs, on Debian 12, every package that the build, the tests and the demo need.
# Idempotent: only what is missing is installed; uses sudo when not run as root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    clang libclang-rt-14-dev          # libFuzzer and the sanitizers
    libgtest-dev libgmock-dev libbenchmark-dev
    libc6-dev                         # iconv (GBK text files)
    python3                           # test helpers
    libgdk-pixbuf-2.0-dev libwmf-0.2-7-gtk   # picture decoding (wmf through libwmf,
    fonts-urw-base35                         # which stops without the fonts it maps to)
    libpng-dev                               # PNG, read whole or not at all
    libfreetype-dev libfontconfig-dev        # faces and coverage
    fonts-noto-cjk fonts-arphic-uming fonts-arphic-ukai fonts-hanazono
    fonts-cwtex-ming fonts-cwtex-kai fonts-cwtex-fs fonts-cwtex-heib
    libcairo2-dev                            # PNG, PDF and SVG output
    poppler-utils qpdf                       # tests read the PDFs back
    qt6-base-dev qt6-qpa-plugins             # the desktop window (Widgets, PrintSupport, Test)
    xvfb xauth                               # the window under a virtual display
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "install-deps: installing ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
