#!/usr/bin/env bash
# An installation works where it lands, with no environment variable: installs the build
# under a temporary DESTDIR (as a package installs it under /), sets the role password in
# the installed settings file as an administrator would, then runs the installed r01 pdf
# on a copy of the installed demo database and the plain C host on the installed plug-in.
# Then builds the Debian package and has lintian read it: no error.
#
#   installed_layout.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=$(cd "${1:?usage: installed_layout.sh SOURCE_DIR BUILD_DIR}" && pwd)
build=$(cd "${2:?usage: installed_layout.sh SOURCE_DIR BUILD_DIR}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/r01-installed.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

root="$work/root"
if ! DESTDIR="$root" cmake --install "$build" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
usr="$root$prefix"

# The layout, and the settings file readable by its owner only.
for f in bin/r01 bin/r01-host "$libdir/r01/libr01plugin.so" share/r01/r01-demo.conf share/r01/r01-demo.sqlite \
         share/man/man1/r01.1.gz share/man/man1/r01-host.1.gz share/doc/r01/README.md share/doc/r01/copyright \
         libexec/r01/r01-manha share/doc/r01/examples/r01-manha.timer; do
  [ -e "$usr/$f" ] || fail "not installed: $prefix/$f"
done
conf="$root/etc/r01/r01plugin.conf"
[ "$(stat -c %a "$conf" 2>/dev/null)" = 600 ] || fail "$conf is not readable by its owner only: $(stat -c %a "$conf" 2>&1)"

# The administrator's step: the role password of the database's installation.
demo_role=$(sed -n 's/^role_password=//p' "$usr/share/r01/r01-demo.conf")
sed -i "s/^role_password=.*/role_password=$demo_role/" "$conf"

# Only what a user's shell holds: no R01_* variable, no display.
home="$work/home"
mkdir -p "$home"
run_env=(env -i "PATH=/usr/bin:/bin" "HOME=$home" "LANG=C" "TMPDIR=$work")
database="$work/suite.sqlite"
cp "$usr/share/r01/r01-demo.sqlite" "$database"
chmod 644 "$database"
if "${run_env[@]}" "$usr/bin/r01" pdf --server "$database" --user r01_demo --company 1 --line 101 --date 15/12/2026 \
     --output "$work/R01.pdf" >"$work/pdf.out" 2>"$work/pdf.err"; then
  pages=$(pdfinfo "$work/R01.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
  [ "${pages:-0}" -ge 2 ] || fail "the installed r01 pdf wrote ${pages:-no} page(s)"
  [ -s "$work/pdf.err" ] && fail "the installed r01 pdf wrote on standard error: $(head -n 3 "$work/pdf.err")"
else
  fail "the installed r01 pdf failed: $(head -n 3 "$work/pdf.err")"
fi

# The plain C host on the installed plug-in: connect, choose the company, leave.
parameters=$(printf 'SERVER NAME=%s\r\nUSER NAME=r01_demo\r\nPASSWORD=\r\nDEFAULT COMPANY=1\r\n' "$database")
if ! "${run_env[@]}" "$build/tests/r01_plainhost" "$usr/$libdir/r01/libr01plugin.so" sync,company,exit "$parameters" \
     >"$work/host.out" 2>&1; then
  fail "the plain host on the installed plug-in: $(head -n 3 "$work/host.out")"
fi

# r01-host finds the installed plug-in by itself: a missing one would be named.
if ! "${run_env[@]}" "$usr/bin/r01-host" --help >"$work/help.out" 2>&1; then
  fail "the installed r01-host --help failed: $(head -n 3 "$work/help.out")"
fi

# The package, and what lintian says of it.
if (cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1); then
  deb=$(ls "$work"/package/*.deb 2>/dev/null | head -n 1)
  depends=$(dpkg-deb -f "$deb" Depends)
  for needed in libqt6sql6-sqlite libqt6sql6-psql qt6-translations-l10n fonts-liberation fonts-dejavu-core libqt6core6 libcups2; do
    [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
  done
  [ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles)" = /etc/r01/r01plugin.conf ] || fail "the settings file is not a configuration file of the package"
  if ! lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1; then
    fail "lintian reports errors:"
    grep '^E:' "$work/lintian.log" | sed 's/^/    /'
  fi
  grep -E '^[EW]:' "$work/lintian.log" | sed 's/^/lintian: /'
else
  tail -n 20 "$work/cpack.log"
  fail "cpack -G DEB"
fi

if [ "$failures" -eq 0 ]; then
  echo "PASS: installed layout"
else
  echo "FAIL: installed layout ($failures failures)"
  exit 1
fi
