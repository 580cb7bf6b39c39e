#!/usr/bin/env bash
# Usage: apt-binary-source.sh [ROOT]
# Prints "URI SUITE" of the entry of Debian's own archive for the release of
# the machine under ROOT (default /): the first binary package entry ("deb")
# that apt reads, in its order (/etc/apt/sources.list, then the files of
# /etc/apt/sources.list.d in name order, *.list in the one-line format and
# *.sources in the deb822 format; any other file there, a .disabled or .save
# copy, is no source for apt), whose suites hold the release's own one
# (VERSION_CODENAME of os-release: not its security, updates or backports
# suite, which have no source package of their own) and whose components hold
# main. Another vendor's archive can carry the same suite and component; an
# entry is Debian's when it is signed by Debian's archive keyring or, where it
# names no key file, when its address ends in /debian, as the archive's path
# does on every mirror. The setup writes its source-package entry with that
# address and suite, so a machine behind its own mirror or proxy gets the
# sources from there. Fails, saying what is missing, when there is none.
set -euo pipefail
root=${1:-}
etc=$root/etc/apt

release=
for file in "$root/etc/os-release" "$root/usr/lib/os-release"; do
  [ -f "$file" ] || continue
  release=$(sed -nE 's/^VERSION_CODENAME=["'\'']?([^"'\'']*)["'\'']?$/\1/p' "$file")
  break
done
if [ -z "$release" ]; then
  echo "no VERSION_CODENAME in $root/etc/os-release or $root/usr/lib/os-release: the release whose" \
    "source packages the setup fetches is unknown" >&2
  exit 1
fi

# Both readers print one line per enabled binary entry, in the file's order:
# "URI<TAB>SUITES<TAB>COMPONENTS<TAB>SIGNED-BY", lists separated by spaces.

# one_line FILE: "deb [options] URI SUITE [COMPONENT...]", "#" starts a comment.
one_line() {
  awk '{
    sub(/#.*/, "")
    if ($1 != "deb") next
    i = 2; key = ""
    if ($i ~ /^\[/) {
      for (; i <= NF; i++) {
        if (match($i, /signed-by=[^]]+/)) key = substr($i, RSTART + 10, RLENGTH - 10)
        if ($i ~ /\]$/) break
      }
      i++
    }
    if (i + 1 > NF) next
    components = ""
    for (c = i + 2; c <= NF; c++) components = components (c > i + 2 ? " " : "") $c
    print $i "\t" $(i + 1) "\t" components "\t" key
  }' "$1"
}

# deb822 FILE: stanzas of "Field: value" lines, separated by blank lines;
# lines that start with "#" are comments, lines that start with white space
# continue the field before (an inline key block of Signed-By among them).
deb822() {
  awk '
    function stanza_end() {
      if (types ~ /(^| )deb( |$)/ && tolower(enabled) != "no" && uris != "" && suites != "") {
        split(uris, u, " ")
        print u[1] "\t" suites "\t" components "\t" key
      }
      types = uris = suites = components = enabled = key = ""
    }
    /^#/ { next }
    /^[ \t]*$/ { stanza_end(); next }
    /^[ \t]/ { next }
    {
      field = tolower($0); sub(/:.*/, "", field)
      value = $0; sub(/^[^:]*:[ \t]*/, "", value); sub(/[ \t]+$/, "", value); gsub(/[ \t]+/, " ", value)
      if (field == "types") types = value
      else if (field == "uris") uris = value
      else if (field == "suites") suites = value
      else if (field == "components") components = value
      else if (field == "enabled") enabled = value
      else if (field == "signed-by") key = value
    }
    END { stanza_end() }' "$1"
}

entries() {
  [ -f "$etc/sources.list" ] && one_line "$etc/sources.list"
  [ -d "$etc/sources.list.d" ] || return 0
  for file in "$etc"/sources.list.d/*; do
    case $file in
      *.list) one_line "$file" ;;
      *.sources) deb822 "$file" ;;
    esac
  done
}

found=$(entries | awk -F '\t' -v release="$release" '
  function has(list, word,   n, i, w) {
    n = split(list, w, " ")
    for (i = 1; i <= n; i++) if (w[i] == word) return 1
    return 0
  }
  function debians(uri, key,   path) {
    # A key named inline or by its fingerprint leaves the address to decide.
    if (key ~ /^\//) return key ~ /\/debian-archive[^\/]*$/
    path = uri; sub(/\/+$/, "", path)
    return path ~ /\/debian$/
  }
  # Reads to the end: an early exit would end the readers with a broken pipe.
  !found && has($2, release) && has($3, "main") && debians($1, $4) { print $1, release; found = 1 }')
if [ -z "$found" ]; then
  echo "no binary package entry (\"deb\") of Debian's archive for $release with component main in" \
    "$etc/sources.list or in $etc/sources.list.d/*.list or *.sources: the setup takes the archive" \
    "address for its source-package entry from it" >&2
  exit 1
fi
echo "$found"
