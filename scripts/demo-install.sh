#!/usr/bin/env bash
# The demo installation in a build folder, as a real installation is laid out: the
# settings file r01plugin.conf beside the plug-in and the programs, and the demo database.
# Sourced by ./demo and by the README smoke test.

# r01_demo_install TOP BUILD: writes BUILD/r01plugin.conf with the demo role password of
# TOP/config/r01-demo.conf (readable by its owner only; written to a temporary file and
# renamed over the old one) and makes BUILD/demo/r01-demo.sqlite when it is missing.
r01_demo_install() {
  local top="$1" build="$2"
  local role_password
  role_password=$(sed -n 's/^role_password=//p' "$top/config/r01-demo.conf")
  if [ -z "$role_password" ]; then
    echo "r01_demo_install: no role_password= line in $top/config/r01-demo.conf" >&2
    return 1
  fi
  local conf="$build/r01plugin.conf" tmp
  tmp=$(mktemp "$build/.r01plugin.conf.XXXXXX") || return 1
  if ! { printf '%s\n' "# Settings of the demo installation, written by ./demo from config/r01-demo.conf." \
                       "role_password=$role_password" >"$tmp" && chmod 600 "$tmp" && mv -f "$tmp" "$conf"; }; then
    rm -f "$tmp"
    echo "r01_demo_install: cannot write $conf" >&2
    return 1
  fi
  mkdir -p "$build/demo"
  if [ ! -f "$build/demo/r01-demo.sqlite" ]; then
    "$build/r01" demo-db --server "$build/demo/r01-demo.sqlite" || return 1
  fi
}
