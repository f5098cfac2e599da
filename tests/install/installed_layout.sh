#!/usr/bin/env bash
# An installation works where it lands, with no environment variable: installs the build
# under a temporary DESTDIR (as a package installs it under /), sets the role password in
# the installed settings file as an administrator would, then runs the installed r01 pdf
# on a copy of the installed demo database and the plain C host on the installed plug-in.
# Installs again with --prefix P: the settings go to P/etc/r01, where the programs
# installed under P find them. Then builds the Debian package and reads it: the settings
# 0640 as a configuration file, the units in the systemd folder, disabled, run as the
# user r01, sandboxed (systemd-analyze security, exposure at most 2.0), the maintainer
# scripts that make and, on purge, remove the group and user r01; lintian: no error.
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
         libexec/r01/r01-manha share/doc/r01/examples/r01-manha.env; do
  [ -e "$usr/$f" ] || fail "not installed: $prefix/$f"
done
for unit in r01-manha.service r01-manha.timer; do
  [ -e "$root/lib/systemd/system/$unit" ] || fail "not installed: /lib/systemd/system/$unit"
done
conf="$root/etc/r01/r01plugin.conf"
[ "$(stat -c %a "$conf" 2>/dev/null)" = 640 ] || fail "$conf is not readable by its owner and group only: $(stat -c %a "$conf" 2>&1)"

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

# The installed demo-db says where the demo's role password goes: the installation's file.
if "${run_env[@]}" "$usr/bin/r01" demo-db --server "$work/demo-new.sqlite" --head 20 >"$work/demo.out" 2>&1; then
  grep -qF "role_password= de $root/etc/r01/r01plugin.conf" "$work/demo.out" \
    || fail "the installed r01 demo-db does not name the installation's settings file: $(cat "$work/demo.out")"
else
  fail "the installed r01 demo-db failed: $(head -n 3 "$work/demo.out")"
fi

# The plain C host on the installed plug-in: connect, choose the company, leave.
parameters=$(printf 'SERVER NAME=%s\r\nUSER NAME=r01_demo\r\nPASSWORD=\r\nDEFAULT COMPANY=1\r\n' "$database")
if ! "${run_env[@]}" "$build/tests/r01_plainhost" "$usr/$libdir/r01/libr01plugin.so" sync,company,exit "$parameters" \
     >"$work/host.out" 2>&1; then
  fail "the plain host on the installed plug-in: $(head -n 3 "$work/host.out")"
fi

# Another prefix: the settings in its own configuration folder, found from there.
other="$work/other"
if cmake --install "$build" --prefix "$other" >"$work/install-prefix.log" 2>&1; then
  [ -e "$other/etc/r01/r01plugin.conf" ] || fail "cmake --install --prefix P did not put the settings in P/etc/r01"
  outside=$(grep -v "^$other/" "$build/install_manifest.txt")
  [ -z "$outside" ] && [ -s "$build/install_manifest.txt" ] || fail "cmake --install --prefix P wrote outside P: $outside"
  sed -i "s/^role_password=.*/role_password=$demo_role/" "$other/etc/r01/r01plugin.conf"
  "${run_env[@]}" "$other/bin/r01" lines --server "$database" --user r01_demo >"$work/prefix.out" 2>"$work/prefix.err" \
    || fail "r01 installed under another prefix does not find its settings: $(head -n 3 "$work/prefix.err")"
  # Without them, it names the file that should hold the password.
  rm "$other/etc/r01/r01plugin.conf"
  "${run_env[@]}" "$other/bin/r01" lines --server "$database" --user r01_demo >/dev/null 2>"$work/prefix.err" \
    && fail "r01 under another prefix connected without its settings"
  grep -qF "$other/etc/r01/r01plugin.conf" "$work/prefix.err" || fail "the error does not name $other/etc/r01/r01plugin.conf: $(head -n 3 "$work/prefix.err")"
else
  cat "$work/install-prefix.log"
  fail "cmake --install --prefix"
fi

# r01-host finds the installed plug-in by itself: a missing one would be named.
if ! "${run_env[@]}" "$usr/bin/r01-host" --help >"$work/help.out" 2>&1; then
  fail "the installed r01-host --help failed: $(head -n 3 "$work/help.out")"
fi

# The package, and what lintian says of it.
if (cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1); then
  deb=$(ls "$work"/package/*.deb 2>/dev/null | head -n 1)
  depends=$(dpkg-deb -f "$deb" Depends)
  for needed in libqt6sql6-sqlite libqt6sql6-psql qt6-translations-l10n fonts-liberation fonts-dejavu-core fonts-dejavu-extra libqt6core6 libcups2; do
    [[ "$depends" == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
  done
  [ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles)" = /etc/r01/r01plugin.conf ] || fail "the settings file is not a configuration file of the package"
  contents=$(dpkg-deb -c "$deb")
  grep -qE '^-rw-r----- root/root .* \./etc/r01/r01plugin\.conf$' <<<"$contents" || fail "the packaged settings file is not 0640: $(grep r01plugin.conf <<<"$contents")"
  for unit in r01-manha.service r01-manha.timer; do
    grep -qE " \./lib/systemd/system/$unit\$" <<<"$contents" || fail "the package does not ship /lib/systemd/system/$unit"
  done
  grep -qE '/etc/systemd/system' <<<"$contents" && fail "the package enables a unit itself"
  dpkg-deb --ctrl-tarfile "$deb" | tar -xC "$work" ./postinst ./prerm ./postrm || fail "the package has no maintainer scripts"
  grep -q 'adduser --system .*r01' "$work/postinst" && grep -q 'chown root:r01 "$conf"' "$work/postinst" && grep -q 'chmod 0640 "$conf"' "$work/postinst" \
    || fail "postinst does not make the user r01 and give it the settings"
  grep -q 'deb-systemd-helper purge r01-manha.timer' "$work/postrm" && grep -q 'deluser --system --quiet r01' "$work/postrm" \
    || fail "postrm does not disable the timer and remove the user on purge"
  # deb-systemd-helper's was-enabled answers yes for a unit it has never seen: asked on a
  # first installation, it would enable the timer.
  grep -q 'if deb-systemd-helper debian-installed r01-manha.timer' "$work/postinst" \
    || fail "postinst enables the timer on a first installation"
  for script in postinst prerm postrm; do
    sh -n "$work/$script" || fail "$script is not a valid shell script"
  done
  dpkg-deb --fsys-tarfile "$deb" | tar -xO ./lib/systemd/system/r01-manha.service >"$work/r01-manha.service"
  grep -qx 'User=r01' "$work/r01-manha.service" || fail "the morning job does not run as the user r01"
  grep -qx 'TimeoutStartSec=.*' "$work/r01-manha.service" || fail "the morning job has no start time-out"
  grep -qx 'UMask=0027' "$work/r01-manha.service" || fail "the morning job's reports are not 0640"
  if command -v systemd-analyze >/dev/null; then
    exposure=$(systemd-analyze security --offline=true "$work/r01-manha.service" 2>/dev/null | sed -n 's/.*Overall exposure level for r01-manha.service: \([0-9.]*\).*/\1/p')
    awk -v e="${exposure:-99}" 'BEGIN { exit !(e <= 2.0) }' || fail "the morning job's exposure is ${exposure:-unknown}, above 2.0"
  fi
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
