#!/usr/bin/env bash
# Usage: gtest_all_passed_test.sh CHECK
# CHECK (tools/gtest-all-passed.sh) against the ends of GoogleTest runs: each
# case a program's output and exit status, and whether the check passes it.
set -uo pipefail
check=$1
failed=0
# case EXPECT STATUS OUTPUT [ARG...]: EXPECT is pass or fail.
case_() {
  local expect=$1 status=$2 output=$3; shift 3
  local got=pass
  "$check" sh -c 'printf "%b" "$1"; exit "$2"' - "$output" "$status" "$@" >/dev/null 2>&1 || got=fail
  if [ "$got" != "$expect" ]; then
    echo "expected $expect, got $got: status $status, output: $output" >&2
    failed=1
  fi
}
ran='[==========] 3 tests from 2 test suites ran. (5 ms total)\n'
case_ pass 0 "[==========] Running 3 tests\n$ran[  PASSED  ] 3 tests.\n"
case_ pass 0 "$ran[  PASSED  ] 3 tests.\r\n"
case_ pass 0 "$ran[  PASSED  ] 1 test.\n[  SKIPPED ] 2 tests, listed below:\n[  SKIPPED ] A.B\n[  SKIPPED ] A.C\n"
case_ pass 0 "[==========] 1 test from 1 test suite ran. (0 ms total)\n[  PASSED  ] 0 tests.\n[  SKIPPED ] 1 test, listed below:\n"
case_ fail 1 "$ran[  PASSED  ] 2 tests.\n[  FAILED  ] 1 test, listed below:\n[  FAILED  ] A.B\n"
case_ fail 0 "$ran[  PASSED  ] 2 tests.\n[  FAILED  ] 1 test, listed below:\n"
case_ fail 3 "$ran[  PASSED  ] 3 tests.\n"
case_ fail 0 "$ran[  PASSED  ] 2 tests.\n"
case_ fail 0 "$ran"
case_ fail 0 "[==========] Running 3 tests\n[ RUN      ] A.B\n"
case_ fail 0 ""
case_ fail 0 "[  PASSED  ] 3 tests.\n"
case_ fail 0 "[==========] 0 tests from 0 test suites ran. (0 ms total)\n[  PASSED  ] 0 tests.\n"
# A listing has no summary and runs as it is.
case_ pass 0 "A.\n  B\n" --gtest_list_tests
case_ fail 1 "A.\n  B\n" --gtest_list_tests
exit $failed
