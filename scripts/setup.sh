#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks, then configures and builds into build/.
# Sourced by ./check and ./demo.

# What the build, the programs, the tests and the scripts use, and nothing else.
R01_PACKAGES=(
  # the build, and the compiler cache that makes a second build of the same sources quick
  cmake ninja-build g++ pkg-config ccache
  # Qt (libgl-dev: Qt's Gui module needs OpenGL's headers to configure), its SQL drivers,
  # and its Brazilian Portuguese translations
  qt6-base-dev qt6-base-dev-tools libgl-dev libqt6sql6-sqlite libqt6sql6-psql qt6-translations-l10n
  # the translation tools: lupdate and lrelease, and their CMake commands
  qt6-tools-dev qt6-l10n-tools
  # the databases: SQLite and libpq to link, the PostgreSQL server of the tests
  libsqlite3-dev libpq-dev postgresql
  # the PostgreSQL tests' pooler (both pool modes) and the CA of their TLS server
  pgbouncer openssl
  # the plug-in asks the X display whether it opens before Qt's platform starts
  libxcb1-dev
  # XLSX output, and reading it back in the tests
  libxlsxwriter-dev python3-openpyxl
  # the report's fonts (DejaVu Sans's oblique faces are in fonts-dejavu-extra), and the tools
  # that read PDF files back
  fonts-liberation fonts-dejavu-core fonts-dejavu-extra poppler-utils
  # printing: libcups to link, and the CUPS server and its tools the print tests start
  libcups2-dev cups-daemon cups-client
  # the Generic PDF printer description and its filters, for a print test queue whose paper is Letter
  cups-filters
  # groff reads the manual pages in the tests
  groff-base
  # the Debian package: dpkg-shlibdeps computes its dependencies, lintian reads it
  dpkg-dev lintian
)

# What only the tests use (their servers, pooler, CA and print queue, the package's checks,
# reading files back): ./demo installs every other package of R01_PACKAGES and leaves these
# to ./check.
R01_TEST_ONLY_PACKAGES=(postgresql pgbouncer openssl python3-openpyxl cups-daemon cups-client cups-filters
                        groff-base dpkg-dev lintian)

# r01_install_missing [--demo]: installs what is missing of R01_PACKAGES (with --demo,
# leaving out R01_TEST_ONLY_PACKAGES).
r01_install_missing() {
  local missing=() wanted=("${R01_PACKAGES[@]}")
  if [ "${1:-}" = --demo ]; then
    wanted=()
    for p in "${R01_PACKAGES[@]}"; do
      [[ " ${R01_TEST_ONLY_PACKAGES[*]} " == *" $p "* ]] || wanted+=("$p")
    done
  fi
  for p in "${wanted[@]}"; do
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

# r01_build TOP [FOLDER [CMAKE OPTIONS... | --target=NAME...]]: configures and builds into
# TOP/FOLDER (default build) every target, or only the --target= ones and what they need.
# Warnings are errors only when the options say so (-DR01_WERROR=ON): a build without it
# turns them back into warnings. The configuration says nothing when it succeeds and shows
# all it said when it fails.
# The compiler cache is keyed on paths relative to TOP, so a fresh clone in another folder
# reuses what an earlier build compiled file by file (-DR01_UNITY=OFF); a unity batch names
# its files by their full paths, so it is reused by a later build in the same folder only.
r01_build() {
  local top="$1" folder="${2:-build}" output launcher=() options=() targets=()
  shift $(($# < 2 ? $# : 2))
  for a in "$@"; do
    case "$a" in
      --target=*) targets+=(--target "${a#--target=}") ;;
      *) options+=("$a") ;;
    esac
  done
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$top" CCACHE_NOHASHDIR=true
  fi
  if ! output=$(cmake -S "$top" -B "$top/$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DR01_WERROR=OFF "${launcher[@]}" "${options[@]}" 2>&1); then
    printf '%s\n' "$output" >&2
    echo "r01_build: configuring $top/$folder failed" >&2
    return 1
  fi
  cmake --build "$top/$folder" -j "$(nproc)" "${targets[@]}"
}
