#!/usr/bin/env bash
# translations_complete.sh LUPDATE CATALOGUE... -- LUPDATE-ARGUMENTS...
# Reads the sources into a copy of each catalogue, as `cmake --build build --target
# update_translations` does, and fails when the copy differs from the catalogue (a text
# added, changed or removed in the sources without updating it) or when a text has no
# translation yet.
set -u
lupdate=$1
shift
catalogues=()
while (($#)) && [ "$1" != "--" ]; do
  catalogues+=("$1")
  shift
done
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
for catalogue in "${catalogues[@]}"; do
  name=$(basename "$catalogue")
  copy="$scratch/$name"
  cp "$catalogue" "$copy"
  if ! "$lupdate" "$@" -ts "$copy" >"$scratch/lupdate.log" 2>&1; then
    echo "translations_complete: lupdate failed on $name:"
    cat "$scratch/lupdate.log"
    exit 1
  fi
  if ! diff -u "$catalogue" "$copy" >"$scratch/diff"; then
    echo "translations_complete: $name lags behind the sources; run"
    echo "  cmake --build build --target update_translations"
    echo "then translate what it marks unfinished. What the sources change:"
    grep '^[-+] *<source>' "$scratch/diff" | head -40
    failed=1
  fi
  unfinished=$(grep -c 'type="unfinished"' "$copy")
  if [ "$unfinished" -gt 0 ]; then
    echo "translations_complete: $name has $unfinished text(s) without a translation:"
    grep -B1 'type="unfinished"' "$copy" | grep '<source>' | head -40
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "translations_complete: every marked text is in the catalogues and translated"
exit "$failed"
