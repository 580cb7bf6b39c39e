#!/usr/bin/env bash
# Usage: gtest-all-passed.sh COMMAND...
# Runs COMMAND, one start of a GoogleTest program, with its output passed
# through, and succeeds only when it exits with status 0 and GoogleTest's
# closing summary says that every test it ran passed (or skipped itself: a
# case that belongs to another locale's pass skips in this one, and
# tools/never-ran.py reports a case that skipped in every start). Under Wine a
# program can end before GoogleTest prints its summary and still exit with
# status 0: under the i386 emulator a driver whose assertion had failed was
# ended during its teardown. A start that ran no test at all fails as well:
# a filter that selects nothing tests nothing. A listing (--gtest_list_tests)
# runs no test and prints no summary: it runs as it is.
set -uo pipefail
for arg; do
  [ "$arg" = --gtest_list_tests ] && exec "$@"
done
out=$(mktemp)
trap 'rm -f "$out"' EXIT
trap 'exit 130' INT TERM
"$@" | tee "$out"
status=$?
# The counts of the last summary: "[==========] N tests from M test suites
# ran." followed by "[  PASSED  ] N tests.", "[  SKIPPED ] N tests, listed
# below:" and "[  FAILED  ] N tests, listed below:" where there are any.
read -r ran passed skipped failed < <(tr -d '\r' <"$out" | awk '
  /^\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran\./ { ran = $2; passed = skipped = failed = 0; next }
  ran == "" { next }
  /^\[  PASSED  \] [0-9]+ tests?\.$/ { passed = $4 }
  /^\[  SKIPPED \] [0-9]+ tests?, listed below:$/ { skipped = $4 }
  /^\[  FAILED  \] [0-9]+ tests?, listed below:$/ { failed = $4 }
  END { if (ran == "") print "-"; else print ran, passed, skipped, failed }')
if [ "$ran" = - ]; then
  echo "gtest-all-passed.sh: the program ended with status $status before GoogleTest's summary" >&2
  exit 1
fi
if [ "$status" != 0 ] || [ "$ran" = 0 ] || [ "$failed" != 0 ] || [ $((passed + skipped)) != "$ran" ]; then
  echo "gtest-all-passed.sh: status $status; of $ran tests $passed passed, $skipped skipped, $failed failed" >&2
  exit 1
fi
