#!/bin/sh
# Installs what the build, the tests and the benchmarks need. Idempotent: does nothing when all is there.
set -e
PKGS="build-essential cmake ninja-build pkg-config git
qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev qt6-webengine-dev qt6-tools-dev
libgl-dev libcurl4-openssl-dev sqlite3 libgtest-dev libgmock-dev
clang libclang-rt-14-dev
fonts-liberation2 fonts-wine fonts-dejavu-core
xvfb xauth x11-utils imagemagick xdotool xdg-utils poppler-utils libxtst6
libxcb1-dev desktop-file-utils shared-mime-info python3-aiosmtpd openssl curl ccache"

missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "install-deps: installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
