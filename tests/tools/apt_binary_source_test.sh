#!/usr/bin/env bash
# Usage: apt_binary_source_test.sh READER
# READER (tools/apt-binary-source.sh) on machines made up here: each case a
# folder of package sources and os-release, and the address and suite it
# must find, or "fails: TEXT" when it must fail with a message holding TEXT.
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
  if [[ $2 == "fails: "* ]]; then
    if [ $status = 0 ] || [[ $err != *"${2#fails: }"* ]]; then
      echo "$1: expected a failure saying '${2#fails: }', got status $status, '$out', '$err'" >&2
      failed=1
    fi
  elif [ $status != 0 ] || [ "$out" != "$2" ]; then
    echo "$1: expected '$2', got status $status, '$out', '$err'" >&2
    failed=1
  fi
}
# put NAME FILE: FILE of the machine NAME gets the standard input.
put() { mkdir -p "$(dirname "$root/$1/$2")"; cat >"$root/$1/$2"; }
# release NAME CODENAME: the machine NAME runs that Debian release.
release() { printf 'ID=debian\nVERSION_CODENAME=%s\n' "$2" | put "$1" etc/os-release; }

# What Debian 12 comes with: the release and its updates in one stanza, the
# security archive in the next.
debian_sources() {
  cat <<'EOF2'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF2
}
release plain bookworm
debian_sources | put plain etc/apt/sources.list.d/debian.sources
check plain "http://deb.debian.org/debian bookworm"

# Other vendors' archives sort first and carry the release's name and main:
# one signed by its own key, one at a path ending in /debian but signed by
# its own key, one naming no key at an address of its own; a file apt does
# not read holds an entry that would qualify.
release vendor-first bookworm
put vendor-first etc/apt/sources.list.d/azure-cli.list <<'EOF2'
deb [arch=amd64 signed-by=/etc/apt/keyrings/microsoft.gpg] https://packages.microsoft.com/repos/azure-cli/ bookworm main
EOF2
put vendor-first etc/apt/sources.list.d/b-media.sources <<'EOF2'
Types: deb
URIs: https://repo.media.example/debian
Suites: bookworm
Components: main
Signed-By: /etc/apt/keyrings/media.gpg
EOF2
put vendor-first etc/apt/sources.list.d/c-tools.list <<'EOF2'
deb https://apt.tools.example/repo bookworm main
EOF2
put vendor-first etc/apt/sources.list.d/cloud.list.disabled-by-farm <<'EOF2'
deb http://disabled.example/debian bookworm main
EOF2
debian_sources | put vendor-first etc/apt/sources.list.d/debian.sources
check vendor-first "http://deb.debian.org/debian bookworm"

# The security stanza first, behind the machine's proxy; Debian's keyring
# named inline (no key file) leaves the address to decide.
release security-first bookworm
put security-first etc/apt/sources.list.d/debian.sources <<'EOF2'
Types: deb
URIs: http://proxy.example:3142/debian-security
Suites: bookworm-security
Components: main

types: deb-src  deb
# http://snapshot.example/archive
URIs: http://proxy.example:3142/debian/
  http://second.example/debian
Suites:	bookworm-updates bookworm
Components: contrib main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 -----END PGP PUBLIC KEY BLOCK-----
EOF2
check security-first "http://proxy.example:3142/debian/ bookworm"

# sources.list: comments, a source line, backports, the release without
# main and a switched-off stanza before the entry; options with spaces.
release backports-first trixie
put backports-first etc/apt/sources.list <<'EOF2'
# deb http://commented.example/debian trixie main
deb-src http://sources-only.example/debian trixie main

deb http://deb.debian.org/debian trixie-backports main
deb http://deb.debian.org/debian trixie contrib non-free
deb [ arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg ] http://mirror.example/debian trixie main # the mirror
deb http://later.example/debian trixie main
EOF2
put backports-first etc/apt/sources.list.d/debian.sources <<'EOF2'
Types: deb
URIs: http://d-folder.example/debian
Suites: trixie
Components: main
EOF2
check backports-first "http://mirror.example/debian trixie"

# os-release where systemd keeps it, quoted; a deb822 stanza that is
# switched off and one of another release come before the entry.
printf 'ID=debian\nVERSION_CODENAME="bookworm"\n' | put usr-lib usr/lib/os-release
put usr-lib etc/apt/sources.list.d/debian.sources <<'EOF2'
Types: deb
Enabled: no
URIs: http://switched-off.example/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://deb.debian.org/debian
Suites: bullseye
Components: main
EOF2
put usr-lib etc/apt/sources.list.d/mirror.list <<'EOF2'
deb http://mirror.example/debian bookworm main
EOF2
check usr-lib "http://mirror.example/debian bookworm"

# No entry of Debian's archive for the release: vendors' archives, the
# security suite and source entries only; no release; nothing at all.
release no-debian bookworm
put no-debian etc/apt/sources.list.d/azure-cli.list <<'EOF2'
deb [arch=amd64 signed-by=/etc/apt/keyrings/microsoft.gpg] https://packages.microsoft.com/repos/azure-cli/ bookworm main
EOF2
put no-debian etc/apt/sources.list.d/debian.sources <<'EOF2'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
EOF2
check no-debian "fails: no binary package entry (\"deb\") of Debian's archive for bookworm with component main"
debian_sources | put no-release etc/apt/sources.list.d/debian.sources
check no-release "fails: no VERSION_CODENAME"
release empty bookworm
check empty "fails: of Debian's archive for bookworm"
exit $failed
