#!/usr/bin/env bash
# The README works as written: runs the commands of README.md's "Quick start",
# "Programs", "Tests and benchmarks" and "Demo database" sections, read from the README
# itself, in a copy of the demo installation (the programs, the plug-in, the settings
# file that ./demo writes and a copy of the demo database) with only the environment the
# README documents.
#
#   readme_smoke.sh SOURCE_DIR BUILD_DIR
#
# Every command line of those sections is one of:
#   - a synopsis ("r01 ...", "r01-host ...", "bench_..."): read, not run;
#   - ./demo or ./check: not run (they install packages and build);
#   - build/r01-host without --help: not run (it opens windows);
#   - build/r01 print: not run (it needs a printer; tst_print runs it on queues of a CUPS
#     server of its own);
#   - a test program under build/tests/ (the fuzz drivers' long runs): not run, since
#     ctest runs each of them on a bounded number of inputs;
#   - a command on a PostgreSQL URI: run on a fresh database of the test server named by
#     R01_TEST_PG in place of the README's server, or skipped (said so) without one;
#   - any other command: run as written.
# A run command passes when it exits 0 and writes nothing on standard error; a table
# command (lines, rows, legends) must print rows after its header, and a pdf command must
# leave a PDF file that pdfinfo reads. Each r01 command of "r01 --help" needs at least
# one example that runs, and every option that "r01 --help" and "r01-host --help" list
# must be named in the README. Prints one line per command and a last PASS or FAIL line.
set -uo pipefail

src=$(cd "${1:?usage: readme_smoke.sh SOURCE_DIR BUILD_DIR}" && pwd)
build=$(cd "${2:?usage: readme_smoke.sh SOURCE_DIR BUILD_DIR}" && pwd)
readme="$src/README.md"

sandbox=$(mktemp -d "${TMPDIR:-/tmp}/r01-readme-smoke.XXXXXX")
pg_db=""
cleanup() {
  if [ -n "$pg_db" ]; then
    psql -q "$R01_TEST_PG" -c "DROP DATABASE IF EXISTS $pg_db WITH (FORCE)" >/dev/null 2>&1 || true
  fi
  rm -rf "$sandbox"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- The commands of the README's sections ------------------------------------------
# Indented lines (four blanks) of the chosen sections are the code blocks; a trailing
# "  # comment" is dropped.
readme_commands() {
  awk '
    /^## / { keep = ($0 == "## Quick start" || $0 == "## Programs" || $0 == "## Tests and benchmarks" || $0 == "## Demo database"); next }
    keep && /^    [^ ]/ {
      line = substr($0, 5)
      sub(/[ ]+#[ ].*$/, "", line)
      print line
    }' "$readme"
}

# --- A copy of the demo installation, laid out as the project folder ---------------
project="$sandbox/project"
home="$sandbox/home"
mkdir -p "$project/build/bench" "$home"
for f in r01 r01-host libr01plugin.so r01-demo.conf; do
  cp "$build/$f" "$project/build/" || fail "the build has no $f"
done
for f in bench_engine bench_reportdata; do
  cp "$build/bench/$f" "$project/build/bench/" 2>/dev/null || fail "the build has no bench/$f"
done
mkdir -p "$project/build/demo"
if [ -f "$build/demo/r01-demo.sqlite" ]; then
  cp "$build/demo/r01-demo.sqlite" "$project/build/demo/"
fi
# shellcheck source=../../scripts/demo-install.sh
source "$src/scripts/demo-install.sh"
# What ./demo does after building: the settings file and (when missing) the database.
if ! r01_demo_install "$src" "$project/build" >"$sandbox/install.log" 2>&1; then
  cat "$sandbox/install.log"
  fail "the demo installation could not be set up"
  echo "FAIL: README smoke test"
  exit 1
fi

# Only what the README documents: no R01_* variable, no display, a machine in the C locale.
run_env=(env -i "PATH=/usr/local/bin:/usr/bin:/bin" "HOME=$home" "LANG=C" "TMPDIR=$sandbox")

# The PostgreSQL server for the README's PostgreSQL examples.
pg_uri=""
if [ -n "${R01_TEST_PG:-}" ] && [[ "$R01_TEST_PG" == postgresql:///postgres\?* ]]; then
  pg_db="readme_smoke_$$"
  if psql -q "$R01_TEST_PG" -c "CREATE DATABASE $pg_db" >/dev/null; then
    pg_uri="postgresql:///$pg_db?${R01_TEST_PG#postgresql:///postgres\?}"
  else
    fail "cannot create the database $pg_db on the test server"
    pg_db=""
  fi
fi

# The output file a pdf command writes: its --output, or Report.pdf in the documents folder.
pdf_output() {
  local cmd="$1"
  if [[ "$cmd" =~ --output[[:space:]]+([^[:space:]]+) ]]; then
    echo "$project/${BASH_REMATCH[1]}"
  else
    echo "$home/Documents/Report.pdf"
  fi
}

check_command() {
  local cmd="$1" out="$sandbox/out" err="$sandbox/err" status pdf=""
  if [[ "$cmd" =~ ^build/r01\ +pdf\  ]]; then
    pdf=$(pdf_output "$cmd")
    rm -f "$pdf"
  fi
  (cd "$project" && "${run_env[@]}" bash -c "$cmd") </dev/null >"$out" 2>"$err"
  status=$?
  if [ "$status" -ne 0 ]; then
    fail "exit $status: $cmd"
    sed 's/^/    /' "$err" | head -n 5
    return
  fi
  if [ -s "$err" ]; then
    fail "wrote on standard error: $cmd"
    sed 's/^/    /' "$err" | head -n 5
    return
  fi
  if [[ "$cmd" =~ ^build/r01\ +(lines|rows|legends)\  ]] && [ "$(wc -l <"$out")" -lt 2 ]; then
    fail "printed no rows after the header: $cmd"
    return
  fi
  if [ -n "$pdf" ] && ! pdfinfo "$pdf" >/dev/null 2>&1; then
    fail "left no readable PDF at $pdf: $cmd"
    return
  fi
  echo "ok: $cmd"
}

ran_commands=" "
shown_commands=" " # commands whose examples are shown but cannot run here
while IFS= read -r cmd; do
  case "$cmd" in
    "r01 "* | "r01-host "* | bench_*)
      echo "synopsis: $cmd"
      continue ;;
    ./demo* | ./check*)
      echo "not run (installs packages and builds): $cmd"
      continue ;;
  esac
  if [[ "$cmd" == *build/r01-host* && "$cmd" != *--help* ]]; then
    echo "not run (opens windows): $cmd"
    continue
  fi
  if [[ "$cmd" =~ ^build/r01\ +print\  ]]; then
    echo "not run (needs a printer; tst_print runs it): $cmd"
    shown_commands+="print "
    continue
  fi
  if [[ "$cmd" == *build/tests/* || "$cmd" == *build-asan/tests/* ]]; then
    echo "not run (a test program; ctest runs it on a bounded number of inputs): $cmd"
    continue
  fi
  if [[ "$cmd" =~ postgres(ql)?://[^\'\"[:space:]]* ]]; then
    if [ -z "$pg_uri" ]; then
      echo "skipped (R01_TEST_PG names no server): $cmd"
      continue
    fi
    cmd="${cmd/"${BASH_REMATCH[0]}"/"$pg_uri"}"
  fi
  if [[ "$cmd" != build/* ]]; then
    fail "not a command this test knows how to run (a README line in a code block?): $cmd"
    continue
  fi
  check_command "$cmd"
  [[ "$cmd" =~ ^build/r01\ +([a-z-]+) ]] && ran_commands+="${BASH_REMATCH[1]} "
done < <(readme_commands)

# Every command of the command line has an example in the README that ran (or, for
# print, one that is shown). The help lists them under its heading "Comandos:".
listed_commands=$("$build/r01" --help | awk '/^Comandos:/ { listed = 1; next } listed && /^  [a-z]/ { print $1 }')
[ -n "$listed_commands" ] || fail "r01 --help lists no command under \"Comandos:\""
for name in $listed_commands; do
  [[ "$ran_commands$shown_commands" == *" $name "* ]] || fail "the README has no example of \"r01 $name\" that runs"
done

# Every option that the programs' help lists is in the README.
for program in r01 r01-host; do
  for option in $(env -i PATH=/usr/bin:/bin LANG=C "$build/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qE -- "${option}([^a-z-]|$)" "$readme" || fail "the README does not name the option $option of $program"
  done
done

if [ "$failures" -eq 0 ]; then
  echo "PASS: README smoke test"
else
  echo "FAIL: README smoke test ($failures failures)"
  exit 1
fi
