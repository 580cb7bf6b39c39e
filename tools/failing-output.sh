#!/usr/bin/env bash
# Usage: failing-output.sh LOG
# For each test that CTest failed in LOG (a verbose run, every line of a test
# behind its number), the output of its program starts that did not end
# cleanly. A CTest test can start its program once per case
# (tests/desktop/win/run_with_phone.sh); the clean starts are left out, so the
# failed case's own messages are shown however many passed. A start is clean
# when its summary says it passed, nothing failed, no sanitizer reported
# anything (a leak report comes after the summary) and the judge of a Wine
# start (tools/gtest-all-passed.sh) did not complain of its exit status. A
# test whose starts all look clean failed on what no line shows, a native
# program's exit status or a time-out: then every start is shown.
set -uo pipefail
log=$1
for number in $(sed -nE 's/.*Test +#([0-9]+): .*\*\*\*(Failed|Exception|Timeout|Not Run).*/\1/p' "$log"); do
  echo "-- failing output of test #$number ($log):"
  grep -E "^$number: " "$log" | grep -vE '\[       OK \]|\[ RUN      \]' | awk '
    # Chunk 0 is what CTest printed before the first start (the command);
    # each start of a GoogleTest program begins with gtest_main'"'"'s line.
    BEGIN { starts = 0 }
    /: Running main\(\) from / { starts++ }
    { lines[starts, ++count[starts]] = $0 }
    /: \[  PASSED  \] [0-9]+ tests?\./ { passed[starts] = 1 }
    /: \[  FAILED  \]|gtest-all-passed\.sh: |runtime error:|: ==[0-9]+==(ERROR|WARNING): |: SUMMARY: [A-Za-z]+Sanitizer/ {
      failed[starts] = 1
    }
    END {
      for (s = 1; s <= starts; s++) if (!passed[s] || failed[s]) shown[s] = any = 1
      for (s = 0; s <= starts; s++)
        if (s == 0 || shown[s] || !any)
          for (i = 1; i <= count[s]; i++) print lines[s, i]
    }' | tail -n 80
done
