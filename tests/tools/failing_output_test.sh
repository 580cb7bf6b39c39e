#!/usr/bin/env bash
# Usage: failing_output_test.sh SHOWER
# SHOWER (tools/failing-output.sh) on made-up verbose CTest logs: each case a
# log with one failed test, the lines that must be shown of it and those
# that must not (a clean start, a passed test).
set -uo pipefail
shower=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
# check NAME SHOWN HIDDEN: the log on standard input; SHOWN and HIDDEN are
# lists of texts, one a line.
check() {
  cat >"$dir/$1.log"
  local out text
  out=$(bash "$shower" "$dir/$1.log")
  while IFS= read -r text; do
    [ -z "$text" ] || [[ $out == *"$text"* ]] || { echo "$1: '$text' is not shown:"; echo "$out"; failed=1; } >&2
  done <<<"$2"
  while IFS= read -r text; do
    [ -z "$text" ] || [[ $out != *"$text"* ]] || { echo "$1: '$text' is shown:"; echo "$out"; failed=1; } >&2
  done <<<"$3"
}
main='Running main() from gtest_main.cc'
ran='[==========] 2 tests from 1 test suite ran. (3 ms total)'
# A passed test beside the failed one is never shown.
passing="2: Test command: /b/other_tests
2: $main
2: $ran
2: [  PASSED  ] 2 tests.
1/2 Test #2: other_tests ......   Passed    0.20 sec"

# One native start whose cases passed, then a leak report; one whose cases
# passed and a sanitizer's runtime error, one that exited with a status of
# its own: CTest failed each, so its start is shown.
for kind in leak ubsan status; do
  case $kind in
    leak) after="3: ==4242==ERROR: LeakSanitizer: detected memory leaks
3: SUMMARY: AddressSanitizer: 8 byte(s) leaked in 1 allocation(s)." ;;
    ubsan) after="3: /s/pool.cpp:12:5: runtime error: signed integer overflow" ;;
    status) after="3: (the destructor of a static ended the program with status 3)" ;;
  esac
  check "native-$kind" "3: Test command: /b/codec_tests
3: [  PASSED  ] 2 tests.
$after" "other_tests" <<EOF
$passing
3: Test command: /b/codec_tests
3: $main
3: [ RUN      ] A.B
3: [       OK ] A.B (0 ms)
3: $ran
3: [  PASSED  ] 2 tests.
$after
2/2 Test #3: codec_tests ......***Failed    0.51 sec
EOF
done

# A Wine test that starts its program once per case: the clean start is left
# out; a failed case, a start the judge failed for its exit status after a
# passing summary, and a start cut off by the time-out are shown.
check wine-starts "7: Test command: /b/run_with_phone.sh
7: main_window.cpp:80: Failure
7: [  FAILED  ] T.Failed
7: [  PASSED  ] 1 test.
7: gtest-all-passed.sh: status 5; of 1 tests 1 passed, 0 skipped, 0 failed
7: still waiting for the phone" "7: [  PASSED  ] 3 tests." <<EOF
7: Test command: /b/run_with_phone.sh
7: $main
7: [==========] 3 tests from 1 test suite ran. (3 ms total)
7: [  PASSED  ] 3 tests.
7: $main
7: main_window.cpp:80: Failure
7: [==========] 1 test from 1 test suite ran. (3 ms total)
7: [  FAILED  ] 1 test, listed below:
7: [  FAILED  ] T.Failed
7: gtest-all-passed.sh: status 1; of 1 tests 0 passed, 0 skipped, 1 failed
7: $main
7: [==========] 1 test from 1 test suite ran. (3 ms total)
7: [  PASSED  ] 1 test.
7: gtest-all-passed.sh: status 5; of 1 tests 1 passed, 0 skipped, 0 failed
7: $main
7: [ RUN      ] T.Hangs
7: still waiting for the phone
1/1 Test #7: main_window_wine_tests ......***Timeout  600.00 sec
EOF
exit $failed
