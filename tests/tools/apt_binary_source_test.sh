#!/usr/bin/env bash
# Usage: apt_binary_source_test.sh READER
# READER (tools/apt-binary-source.sh) on machines made up here: each case a
# folder of package sources and the address and suite it must find, or
# "none" when it must fail and say what is missing.
set -uo pipefail
reader=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failed=0
# check NAME EXPECTED: runs READER on the machine $root/NAME.
check() {
  local out err status
  out=$(bash "$reader" "$root/$1" 2>"$root/err"); status=$?
  err=$(cat "$root/err")
  if [ "$2" = none ]; then
    if [ $status = 0 ] || [[ $err != *'no binary package source'* ]]; then
      echo "$1: expected a failure naming what is missing, got status $status, '$out', '$err'" >&2
      failed=1
    fi
  elif [ $status != 0 ] || [ "$out" != "$2" ]; then
    echo "$1: expected '$2', got status $status, '$out', '$err'" >&2
    failed=1
  fi
}
# put NAME FILE: FILE of the machine NAME gets the standard input.
put() { mkdir -p "$(dirname "$root/$1/$2")"; cat >"$root/$1/$2"; }

# deb822: a source-only stanza, a disabled one and comments come before the
# first binary entry, which has two addresses and two suites; a later file
# and a file apt does not read (sorted first) are not looked at.
put deb822 etc/apt/sources.list.d/0-old.sources.disabled-by-farm <<'EOF2'
Types: deb
URIs: http://disabled.example/debian
Suites: bookworm
EOF2
put deb822 etc/apt/sources.list.d/debian.sources <<'EOF2'
# The machine's mirror
Types: deb-src
URIs: http://sources-only.example/debian
Suites: bookworm

Types: deb
Enabled: no
URIs: http://switched-off.example/debian
Suites: bookworm

types: deb-src  deb
# http://snapshot.example/archive
URIs: http://mirror.example/debian
  http://second.example/debian
Suites:	trixie trixie-updates
Components: main
EOF2
put deb822 etc/apt/sources.list.d/zz-other.sources <<'EOF2'
Types: deb
URIs: http://later.example/debian
Suites: bookworm
EOF2
check deb822 "http://mirror.example/debian trixie"

# The one-line format: comments and a source line before the first binary
# line, which has options; sources.list is read before sources.list.d.
put one-line etc/apt/sources.list <<'EOF2'
# deb http://commented.example/debian bookworm main
deb-src http://sources-only.example/debian bookworm main

deb [arch=amd64 signed-by=/usr/share/keyrings/k.gpg] http://proxy.example:3142/debian bookworm main # the proxy
deb http://later.example/debian bookworm main
EOF2
put one-line etc/apt/sources.list.d/debian.sources <<'EOF2'
Types: deb
URIs: http://d-folder.example/debian
Suites: bookworm
EOF2
check one-line "http://proxy.example:3142/debian bookworm"

# A .list file in sources.list.d, options with spaces, before a .sources file.
put list-file etc/apt/sources.list <<'EOF2'
# nothing here
EOF2
put list-file etc/apt/sources.list.d/a.list <<'EOF2'
deb [ arch=amd64 ] http://list.example/debian bookworm main
EOF2
put list-file etc/apt/sources.list.d/b.sources <<'EOF2'
Types: deb
URIs: http://b.example/debian
Suites: bookworm
EOF2
check list-file "http://list.example/debian bookworm"

# Source entries only, or a switched-off file: nothing to take.
put sources-only etc/apt/sources.list.d/bookworm-src.sources <<'EOF2'
Types: deb-src
URIs: http://deb.example/debian
Suites: bookworm
EOF2
put sources-only etc/apt/sources.list.d/debian.sources.disabled-by-farm <<'EOF2'
Types: deb
URIs: http://disabled.example/debian
Suites: bookworm
EOF2
check sources-only none
mkdir -p "$root/empty"
check empty none
exit $failed
