#!/usr/bin/env bash
# The command line is a console program: r01 loads neither Qt Widgets nor Qt's printing
# (which pulls Widgets in), directly or through another library. Read from the program's
# own needed libraries (readelf -d) and from what the loader resolves for it (ldd); the
# libraries it does need (Qt Core and Gui, libcups) must show up, so an empty reading
# fails rather than passes.
#
#   console_libraries.sh PROGRAM
set -uo pipefail
program="${1:?usage: console_libraries.sh PROGRAM}"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! needed=$(readelf -d "$program" 2>&1); then
  echo "FAIL: readelf -d $program: $needed"
  exit 1
fi
needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$needed")
if ! loaded=$(ldd "$program" 2>&1); then
  echo "FAIL: ldd $program: $loaded"
  exit 1
fi
loaded=$(awk '{print $1}' <<<"$loaded")

for wanted in libQt6Core.so.6 libQt6Gui.so.6 libcups.so.2; do
  grep -qx "$wanted" <<<"$needed" || fail "$program does not name $wanted among its needed libraries: $(tr '\n' ' ' <<<"$needed")"
done
for unwanted in libQt6Widgets.so.6 libQt6PrintSupport.so.6; do
  grep -qx "$unwanted" <<<"$needed" && fail "$program needs $unwanted"
  grep -qx "$unwanted" <<<"$loaded" && fail "$program loads $unwanted through another library"
done

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "r01 needs: $(tr '\n' ' ' <<<"$needed")"
