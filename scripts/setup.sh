#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, then configures and builds into build/.
# Sourced by ./check and ./demo.

R01_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev qt6-translations-l10n
  libsqlite3-dev libpq-dev postgresql postgresql-contrib
  poppler-utils fonts-liberation fonts-dejavu-core
  libxlsxwriter-dev python3-openpyxl
  xvfb xauth
)

r01_install_missing() {
  local missing=()
  for p in "${R01_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# r01_build TOP [FOLDER [CMAKE OPTIONS...]]: configures and builds into TOP/FOLDER
# (default build).
r01_build() {
  local top="$1" folder="${2:-build}"
  shift $(($# < 2 ? $# : 2))
  cmake -S "$top" -B "$top/$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$top/$folder" -j "$(nproc)"
}
