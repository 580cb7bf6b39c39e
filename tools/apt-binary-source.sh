#!/usr/bin/env bash
# Usage: apt-binary-source.sh [ROOT]
# Prints "URI SUITE" of the first binary package entry ("deb") that apt reads
# on the machine under ROOT (default /): /etc/apt/sources.list first, then the
# files of /etc/apt/sources.list.d in name order, *.list in the one-line
# format and *.sources in the deb822 format; any other file there (a
# .disabled or .save copy) is no source for apt. Of an entry with several
# addresses or suites the first is taken. The setup writes its source-package
# entry with that address, so a machine behind its own mirror or proxy gets
# the sources from there. Fails, saying what is missing, when there is none.
set -euo pipefail
etc=${1:-}/etc/apt

# one_line FILE: "deb [options] URI SUITE [COMPONENT...]", "#" starts a comment.
one_line() {
  awk '{
    sub(/#.*/, "")
    if ($1 != "deb") next
    i = 2
    if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
    if (i + 1 <= NF) { print $i, $(i + 1); exit }
  }' "$1"
}

# deb822 FILE: stanzas of "Field: value" lines, separated by blank lines;
# lines that start with "#" are comments, lines that start with white space
# continue the field before.
deb822() {
  awk '
    function stanza_end() {
      if (types ~ /(^| )deb( |$)/ && tolower(enabled) != "no" && uris != "" && suites != "") {
        split(uris, u, " "); split(suites, s, " ")
        print u[1], s[1]; found = 1; exit
      }
      types = uris = suites = enabled = ""
    }
    /^#/ { next }
    /^[ \t]*$/ { stanza_end(); next }
    /^[ \t]/ { next }
    {
      key = tolower($0); sub(/:.*/, "", key)
      value = $0; sub(/^[^:]*:[ \t]*/, "", value); sub(/[ \t]+$/, "", value); gsub(/[ \t]+/, " ", value)
      if (key == "types") types = value
      else if (key == "uris") uris = value
      else if (key == "suites") suites = value
      else if (key == "enabled") enabled = value
    }
    END { if (!found) stanza_end() }' "$1"
}

found=
[ -f "$etc/sources.list" ] && found=$(one_line "$etc/sources.list")
if [ -z "$found" ] && [ -d "$etc/sources.list.d" ]; then
  for file in "$etc"/sources.list.d/*; do
    case $file in
      *.list) found=$(one_line "$file") ;;
      *.sources) found=$(deb822 "$file") ;;
    esac
    [ -n "$found" ] && break
  done
fi
if [ -z "$found" ]; then
  echo "no binary package source (a \"deb\" entry) in $etc/sources.list or in $etc/sources.list.d/*.list" \
    "or *.sources: the setup takes the archive address for its source-package entry from the first one" >&2
  exit 1
fi
echo "$found"
