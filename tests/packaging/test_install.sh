#!/bin/sh
# The install rules: `cmake --install` of the built tree into a scratch folder, once staged the
# way the package is (DESTDIR, prefix /usr) and once into a prefix of its own. The game and its
# launcher land in the games folder, the menu entry starts the launcher by its installed path, the
# manual pages and the changelog are compressed as Debian expects and read without warnings, and
# the installed game has no library search path of its own (RUNPATH or RPATH), the copyright file
# carries the licence of LICENSE word for word, and the changelog names this
# version.
# Usage: test_install.sh CMAKE BUILD_DIR VERSION DESKTOP_FILE_VALIDATE SOURCE_DIR READELF
set -u
cmake=$1 build=$2 version=$3 validate=$4 source=$5 readelf=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Installs with the given arguments into the scratch folder; stops the test when that fails.
install_tree() {
    if ! "$cmake" --install "$build" "$@" >"$work/install.log" 2>&1; then
        cat "$work/install.log"
        echo "FAIL: cmake --install $*"
        exit 1
    fi
}

# The value of KEY in the [Desktop Entry] group of FILE.
desktop_value() {
    sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1"
}

# The gzip header of FILE: no file name stored, no time stamp, best compression (as gzip -9n).
check_gzip() {
    gz=$1
    set -- $(od -An -tx1 -N10 "$gz")
    if [ "$1$2$3" != 1f8b08 ]; then
        fail "$gz: not a gzip file"
        return
    fi
    [ "$4" = 00 ] || fail "$gz: the gzip header keeps a file name (flags $4)"
    [ "$5$6$7$8" = 00000000 ] || fail "$gz: the gzip header keeps a time stamp"
    [ "$9" = 02 ] || fail "$gz: not made with gzip's best compression (XFL $9)"
    gzip -t "$gz" 2>/dev/null || fail "$gz: damaged gzip data"
}

# ---- staged as the package is --------------------------------------------------------------
root=$work/root
DESTDIR=$root install_tree --prefix /usr

for program in morvane morvane-launcher; do
    [ -f "$root/usr/games/$program" ] && [ -x "$root/usr/games/$program" ] ||
        fail "usr/games/$program is missing or not executable"
done
# The game finds its libraries where the system keeps them: a RUNPATH such as $ORIGIN would let a
# library put beside it be loaded in place of the system's.
if dynamic=$("$readelf" --dynamic --wide "$root/usr/games/morvane" 2>&1); then
    echo "$dynamic" | grep -q '(NEEDED)' || fail "readelf shows no needed libraries in usr/games/morvane: $dynamic"
    paths=$(echo "$dynamic" | grep -E '\((RUNPATH|RPATH)\)')
    [ -z "$paths" ] || fail "usr/games/morvane has a library search path: $paths"
else
    fail "$readelf could not read usr/games/morvane: $dynamic"
fi
[ ! -e "$root/usr/bin" ] || fail "something was installed in usr/bin: $(ls "$root/usr/bin")"

entry=$root/usr/share/applications/org.morvane.Morvane.desktop
if [ -f "$entry" ]; then
    for key in Exec TryExec; do
        value=$(desktop_value "$entry" "$key")
        [ "$value" = /usr/games/morvane-launcher ] || fail "desktop entry: $key=$value, expected /usr/games/morvane-launcher"
    done
    findings=$("$validate" "$entry" 2>&1) || fail "desktop-file-validate failed: $findings"
    [ -z "$findings" ] || fail "desktop-file-validate: $findings"
else
    fail "no desktop entry at $entry"
fi

for page in morvane morvane-launcher; do
    file=$root/usr/share/man/man6/$page.6.gz
    if [ ! -f "$file" ]; then
        fail "no manual page $page(6)"
        continue
    fi
    check_gzip "$file"
    # How Debian's package checker reads a page: every warning of groff is a finding.
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page(6) renders with warnings: $warnings"
    # The NAME line that apropos and whatis show.
    whatis=$(lexgrog "$file" 2>&1)
    case "$whatis" in
        *": \"$page - "?*'"') ;;
        *) fail "$page(6): NAME section reads as $whatis" ;;
    esac
    title=$(zcat "$file" | sed -n 's/^\.TH \([^ ]*\) \([^ ]*\) .*/\1 \2/p')
    [ "$title" = "$(echo "$page" | tr a-z A-Z | sed 's/-/\\-/g') 6" ] || fail "$page(6): title line reads '$title'"
done

doc=$root/usr/share/doc/morvane
if [ -f "$doc/copyright" ]; then
    head -n1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "copyright: not in the machine-readable format"
    grep -q '^Copyright: .* The Morvane developers$' "$doc/copyright" || fail "copyright: no rights holder"
    # Everything but the metainfo is under LICENSE's licence, and the copyright file gives its
    # text as LICENSE has it, after the notice (in the format's paragraph: each line indented by
    # one space, an empty line written as " .").
    licences=$(awk '/^Files:/ { files = $2 } /^License:/ && files != "" { print files ": " $2; files = "" }' "$doc/copyright" |
        grep -v '^packaging/org.morvane.Morvane.metainfo.xml.in: CC0-1.0$' | grep -v ': BSD-2-Clause$')
    [ -z "$licences" ] || fail "copyright: files under another licence: $licences"
    awk 'previous == "" && /^License: BSD-2-Clause$/ { text = 1; next } text && !/^ / { exit } text { print } { previous = $0 }' "$doc/copyright" >"$work/licence"
    tail -n +3 "$source/LICENSE" | sed 's/^$/./; s/^/ /' | diff -u - "$work/licence" >"$work/licence.diff" ||
        fail "copyright: the BSD-2-Clause text differs from LICENSE: $(cat "$work/licence.diff")"
    head -n1 "$source/LICENSE" | grep -qx 'Copyright (c) 2026, The Morvane developers. All rights reserved.' ||
        fail "LICENSE: the notice reads '$(head -n1 "$source/LICENSE")'"
else
    fail "no copyright file in usr/share/doc/morvane"
fi
if [ -f "$doc/changelog.gz" ]; then
    check_gzip "$doc/changelog.gz"
    zcat "$doc/changelog.gz" >"$work/changelog"
    # The newest entry names the version being installed, in Debian's changelog syntax.
    changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1)
    [ "$changelog_version" = "$version" ] || fail "changelog: newest entry is '$changelog_version', expected $version"
else
    fail "no changelog.gz in usr/share/doc/morvane"
fi

# ---- into a prefix of its own --------------------------------------------------------------
# The menu entry follows the prefix: it names the launcher that this install put there.
install_tree --prefix "$work/opt"
entry=$work/opt/share/applications/org.morvane.Morvane.desktop
for key in Exec TryExec; do
    value=$(desktop_value "$entry" "$key")
    [ "$value" = "$work/opt/games/morvane-launcher" ] || fail "--prefix: desktop entry $key=$value"
done
[ -x "$work/opt/games/morvane-launcher" ] && [ -x "$work/opt/games/morvane" ] ||
    fail "--prefix: the game or its launcher is not in $work/opt/games"

if [ "$failures" -ne 0 ]; then
    echo "$failures install check(s) failed"
    exit 1
fi
echo "install: all checks passed"
