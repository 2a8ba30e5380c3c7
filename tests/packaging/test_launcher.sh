#!/bin/sh
# The desktop launcher: it makes the per-user data folder, starts the game beside it inside
# that folder, passes the game's exit status on, and fails plainly when it has no folder.
# Usage: test_launcher.sh PATH_TO_LAUNCHER
set -u
launcher=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A stand-in game beside a copy of the launcher: it records where it ran and with what.
mkdir -p "$work/bin" "$work/elsewhere"
cp "$launcher" "$work/bin/morvane-launcher"
cat > "$work/bin/morvane" <<'STUB'
#!/bin/sh
pwd > "$MORVANE_TEST_RECORD"
echo "$#:$*" >> "$MORVANE_TEST_RECORD"
echo "$0" >> "$MORVANE_TEST_RECORD"
exit 7
STUB
chmod +x "$work/bin/morvane" "$work/bin/morvane-launcher"
export MORVANE_TEST_RECORD="$work/record"

# Runs the launcher ($run, by default the copy in bin) from an unrelated folder (inside the
# scratch folder, so that a faulty launcher cannot litter the real one) with the given
# XDG_DATA_HOME ("-" for unset) and HOME; expects the game to run in $3 and the launcher to
# exit with 7, having started the game $4 (by default the one in bin).
run=$work/bin/morvane-launcher
expect_started_in() {
    rm -f "$MORVANE_TEST_RECORD"
    if [ "$1" = - ]; then
        (cd "$work/elsewhere" && unset XDG_DATA_HOME && HOME=$2 "$run" a 'b c')
    else
        (cd "$work/elsewhere" && XDG_DATA_HOME=$1 HOME=$2 "$run" a 'b c')
    fi
    status=$?
    [ "$status" -eq 7 ] || fail "XDG_DATA_HOME=$1: exit status $status, expected the game's 7"
    [ -d "$3" ] || fail "XDG_DATA_HOME=$1: folder $3 was not created"
    if [ -f "$MORVANE_TEST_RECORD" ]; then
        ran_in=$(sed -n 1p "$MORVANE_TEST_RECORD")
        args=$(sed -n 2p "$MORVANE_TEST_RECORD")
        game=$(sed -n 3p "$MORVANE_TEST_RECORD")
        [ "$ran_in" = "$3" ] || fail "XDG_DATA_HOME=$1: game ran in $ran_in, expected $3"
        [ "$args" = "2:a b c" ] || fail "XDG_DATA_HOME=$1: game got arguments '$args'"
        [ "$game" = "${4:-$work/bin/morvane}" ] || fail "XDG_DATA_HOME=$1: started $game, expected ${4:-$work/bin/morvane}"
    else
        fail "XDG_DATA_HOME=$1: the game was not started"
    fi
}

expect_started_in "$work/xdg/deep" "$work/home1" "$work/xdg/deep/morvane"
expect_started_in - "$work/home2" "$work/home2/.local/share/morvane"
expect_started_in "" "$work/home3" "$work/home3/.local/share/morvane"
# A relative XDG_DATA_HOME is not valid and is ignored.
expect_started_in "relative/data" "$work/home4" "$work/home4/.local/share/morvane"
# An existing folder, with a file in it, is used as it is.
mkdir -p "$work/home5/.local/share/morvane" && echo kept > "$work/home5/.local/share/morvane/tumbrix.sav"
expect_started_in - "$work/home5" "$work/home5/.local/share/morvane"
[ "$(cat "$work/home5/.local/share/morvane/tumbrix.sav")" = kept ] || fail "existing file changed"

# Wherever the package puts the two, and however the launcher is reached: through a link in
# another folder, by its bare name found on PATH (as a terminal does with /usr/games), or from a
# folder whose name has spaces.
mkdir -p "$work/links" "$work/some games"
ln -s "$work/bin/morvane-launcher" "$work/links/start-morvane"
run=$work/links/start-morvane
expect_started_in "$work/xdg-link" "$work/home7" "$work/xdg-link/morvane"
cp -p "$work/bin/morvane" "$work/bin/morvane-launcher" "$work/some games/"
run="$work/some games/morvane-launcher"
expect_started_in "$work/xdg-spaces" "$work/home8" "$work/xdg-spaces/morvane" "$work/some games/morvane"
run=morvane-launcher
saved_path=$PATH
PATH="$work/some games:$PATH"
expect_started_in "$work/xdg-path" "$work/home9" "$work/xdg-path/morvane" "$work/some games/morvane"
PATH=$saved_path
run=$work/bin/morvane-launcher

# A data folder that cannot be made (its parent is a regular file): a clear message, a
# failing status, and no game started in some other folder.
echo "not a folder" > "$work/blocker"
rm -f "$MORVANE_TEST_RECORD"
message=$(cd "$work/elsewhere" && XDG_DATA_HOME="$work/blocker" HOME="$work/home6" "$work/bin/morvane-launcher" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "blocked folder: launcher succeeded"
[ "$status" -ne 7 ] || fail "blocked folder: the game was started"
[ ! -e "$MORVANE_TEST_RECORD" ] || fail "blocked folder: the game was started"
case "$message" in
    *"cannot use the data folder $work/blocker/morvane"*) ;;
    *) fail "blocked folder: message was '$message'" ;;
esac

if [ "$failures" -ne 0 ]; then
    echo "$failures launcher check(s) failed"
    exit 1
fi
echo "launcher: all checks passed"
