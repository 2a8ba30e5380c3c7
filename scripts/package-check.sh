#!/usr/bin/env bash
# Builds the Debian source and binary packages the way a distribution does, and checks them the
# way Debian and a player would:
#  - dpkg-buildpackage -us -uc in a copy of the tree in a scratch folder (the tests run there);
#  - lintian -EvIL +pedantic on the .changes (source and binary) prints nothing: every tag at every
#    level, the experimental ones too, is either mended or explained in an override;
#  - hardening-check says yes to every check for the game;
#  - a second build of the same tree, in another folder, later, under another time zone, locale
#    and umask, with the files' times changed and without the tests, gives byte-identical
#    packages;
#  - the package holds the game and its launcher in /usr/games, the manual pages, the copyright
#    file and the changelog, and the game has no library search path (RUNPATH, RPATH) of its own;
#  - installed (apt, as root) or else unpacked (dpkg-deb -x), the package passes its autopkgtest
#    (debian/tests), run the way autopkgtest runs it: the game started from its menu entry in a
#    virtual X server with a fresh home shows its window, runs in the launcher's data folder, and
#    leaves with F10.
#   scripts/package-check.sh [OUT_FOLDER]
# The tree built is the checkout's tracked files as they are now (committed or not). The packages,
# the build logs and the autopkgtest's screenshot stay in OUT_FOLDER (default
# build/package-check); nothing else is left behind, and a package this script installed is
# removed again.
# Needs the build dependencies in debian/control, devscripts, lintian, and the autopkgtest's
# Depends in debian/tests/control (.ci/run installs them).
set -euo pipefail
# shellcheck source=xlib.sh
source "$(dirname "$0")/xlib.sh"

tree=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
out=$(realpath -m "${1:-$tree/build/package-check}")
need_tools package-check .ci/run dpkg-buildpackage dpkg-checkbuilddeps dpkg-source lintian hardening-check dpkg-deb \
  readelf
(cd "$tree" && dpkg-checkbuilddeps) || { echo "package-check: install the build dependencies: apt-get build-dep ./" >&2; exit 1; }

make_work package
rm -rf "$out"
mkdir -p "$out"
installed=""

cleanup() {
  local status=$?
  if [ -n "$installed" ]; then
    apt-get purge -y -qq morvane >/dev/null 2>&1 || echo "package-check: could not remove the installed morvane" >&2
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

die() {
  echo "package-check: FAILED: $*" >&2
  exit 1
}

step() { echo "-- $*"; }

# ---- the packages ---------------------------------------------------------------------------

# The tracked files as they are now: `git stash create` records uncommitted changes without
# touching the checkout, and names nothing when there are none.
revision=$(git -C "$tree" -c user.name=package-check -c user.email=package-check@localhost stash create)
revision=${revision:-HEAD}

# build FOLDER LOG [dpkg-buildpackage arguments]: unpacks the tree into FOLDER/morvane and builds
# there; dpkg-buildpackage writes the packages beside it, in FOLDER.
build() {
  local folder=$1 log=$2
  shift 2
  mkdir -p "$folder"
  git -C "$tree" archive --prefix=morvane/ "$revision" | tar -x -C "$folder" "${tar_options[@]}"
  local start=$SECONDS
  if ! (cd "$folder/morvane" && dpkg-buildpackage -us -uc "$@") >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    die "dpkg-buildpackage $* failed in $folder (the whole log: $log)"
  fi
  step "built in $folder in $((SECONDS - start)) s"
}

jobs=-j$(( $(nproc) < 2 ? $(nproc) : 2 ))
tar_options=()
build "$work/first" "$out/build-1.log" "$jobs"
changes=$(echo "$work"/first/morvane_*_*.changes)
[ -f "$changes" ] || die "no .changes file in $work/first"
cp "$work"/first/morvane[_-]* "$out/"
deb=$(echo "$work"/first/morvane_*_*.deb)
step "packages: $(cd "$work/first" && echo morvane[_-]*)"

# Every tag lintian has: errors, warnings, information, pedantic and experimental ones (-EvIL
# +pedantic). What the packages keep on purpose is overridden in debian/, with the reason, and
# an override that no longer matches anything is itself a finding. lintian warns on its own when
# run as root, as CI is; --allow-root silences that notice alone.
lintian_args=(-EvIL +pedantic)
[ "$(id -u)" -ne 0 ] || lintian_args+=(--allow-root)
status=0
# Its scratch files go to the work folder, which goes at the end.
findings=$(TMPDIR=$work lintian "${lintian_args[@]}" "$changes" 2>&1) || status=$?
if [ -n "$findings" ] || [ "$status" -ne 0 ]; then
  echo "$findings" >&2
  die "lintian exited with $status and printed the findings above"
fi
step "lintian ${lintian_args[*]} $(basename "$changes"): nothing but what the overrides explain"

# The second build: another folder and time, another time zone, locale and umask, every file's
# time set to now, and no tests.
tar_options=(--touch)
(
  umask 0002
  export TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS=nocheck
  build "$work/second/elsewhere" "$out/build-2.log" -b "$jobs"
)
for package in "$work"/first/*.deb "$work"/first/*.ddeb; do
  [ -f "$package" ] || continue
  other=$work/second/elsewhere/$(basename "$package")
  [ -f "$other" ] || die "the second build made no $(basename "$package")"
  cmp "$package" "$other" || die "$(basename "$package") differs between the two builds (diffoscope shows where)"
  step "$(basename "$package"): byte-identical in both builds ($(sha256sum <"$package" | cut -c1-16))"
done

# ---- its contents ---------------------------------------------------------------------------

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = games ] || die "section is '$(field Section)', not games"
[[ ", $(field Recommends), " == *", qt6-wayland, "* ]] || die "Recommends is '$(field Recommends)', without qt6-wayland"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
grep -v '/$' <<<"$contents" | sed 's/^/   /'
for path in usr/games/morvane usr/games/morvane-launcher usr/share/man/man6/morvane.6.gz \
  usr/share/man/man6/morvane-launcher.6.gz usr/share/doc/morvane/copyright usr/share/doc/morvane/changelog.gz \
  usr/share/applications/org.morvane.Morvane.desktop usr/share/metainfo/org.morvane.Morvane.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/org.morvane.Morvane.svg; do
  grep -qx "\./$path" <<<"$contents" || die "the package lacks $path"
done
! grep -q '^\./usr/bin/' <<<"$contents" || die "the package puts files in usr/bin"

# ---- the game installed from it ------------------------------------------------------------

# Installed as a player installs it where this runs as root with apt; else unpacked.
root=$work/root
if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null &&
  [ "$(dpkg-query -W -f='${db:Status-Status}' morvane 2>/dev/null)" != installed ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >"$out/install.log" 2>&1 ||
    { tail -n 20 "$out/install.log" >&2; die "apt-get install $deb failed"; }
  installed=yes
  root=""
  step "installed with apt-get: $(dpkg-query -W -f='${Package} ${Version}' morvane)"
else
  dpkg-deb -x "$deb" "$root"
  step "unpacked into $root (installing needs root, apt, and no morvane installed before)"
fi

# Every protection hardening-check knows, but two of its findings need a second look:
#  - control-flow protection, which no program linked on Debian 12 has (its C library's start
#    files carry no marks for it; /usr/bin/ls has none either);
#  - fortified functions, which it counts as missing when the program calls only unfortified
#    ones, as a C++ program does whose copies all go to buffers whose size the compiler cannot
#    know (its manual calls that a false alarm). Then every compile line of the game's own
#    sources must show optimisation and _FORTIFY_SOURCE=3 as the last word on it.
hardening=$(hardening-check --verbose "$root/usr/games/morvane" 2>&1) || true
sed 's/^/   /' <<<"$hardening"
hardening-check --quiet --nocfprotection --nofortify "$root/usr/games/morvane" ||
  die "hardening-check found a missing protection"
if ! grep -q '^ Fortify Source functions: yes' <<<"$hardening"; then
  grep -q '^ Fortify Source functions: no, only unprotected functions found!' <<<"$hardening" ||
    die "hardening-check's fortify finding is not a false alarm"
  compiles=$(grep -E 'c\+\+ .* -c [^ ]*/src/[^ ]*\.cpp$' "$out/build-1.log") || die "no compile lines of src/ in the build log"
  unfortified=$(awk '{ level = ""; optimised = 0
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^-D_FORTIFY_SOURCE=/) level = substr($i, 19)
        if ($i == "-U_FORTIFY_SOURCE") level = ""
        if ($i ~ /^-O[1-3s]$/) optimised = 1 }
      if (level != 3 || !optimised) print $NF }' <<<"$compiles")
  [ -z "$unfortified" ] || die "compiled without optimisation or _FORTIFY_SOURCE=3: $unfortified"
  step "hardening-check's fortify finding is its false alarm: all $(wc -l <<<"$compiles") compiles of src/ had -O2 and _FORTIFY_SOURCE=3"
fi
step "hardening-check: PIE, stack protector, full RELRO, immediate binding"

# The game finds its libraries where the system keeps them.
dynamic=$(readelf --dynamic --wide "$root/usr/games/morvane") || die "readelf could not read usr/games/morvane"
grep -q '(NEEDED)' <<<"$dynamic" || die "readelf shows no needed libraries in usr/games/morvane"
! search_path=$(grep -E '\((RUNPATH|RPATH)\)' <<<"$dynamic") || die "usr/games/morvane has a library search path: $search_path"
step "usr/games/morvane: no RUNPATH or RPATH"

entry=$root/usr/share/applications/org.morvane.Morvane.desktop
launcher=$(sed -n 's/^Exec=//p' "$entry")
[ "$launcher" = /usr/games/morvane-launcher ] || die "the menu entry starts '$launcher'"
[ "$(sed -n 's/^TryExec=//p' "$entry")" = "$launcher" ] || die "the menu entry's TryExec is not its Exec"

# ---- the autopkgtest ------------------------------------------------------------------------

# Run as autopkgtest runs a test on the machine itself (its null runner): in the source package
# unpacked from the .dsc just built, from that tree's root, with a fresh AUTOPKGTEST_TMP and an
# AUTOPKGTEST_ARTIFACTS folder, and with the test's Depends installed. A test that does not claim
# allow-stderr fails when it writes to stderr. An unpacked package is given to the test as its
# argument, and then the Depends need not name it.

# control_field NAME: that field of debian/tests/control's one paragraph, its lines joined.
control_field() {
  awk -v name="$1" 'tolower($0) ~ "^" tolower(name) ":" { sub(/^[^:]*:[ \t]*/, ""); value = $0; on = 1; next }
    on && /^[ \t]/ { value = value " " $0; next } { on = 0 } END { print value }' "$source/debian/tests/control"
}
dsc=$(echo "$work"/first/morvane_*.dsc)
source=$work/autopkgtest/source
mkdir -p "$work/autopkgtest"
dpkg-source --no-check -x "$dsc" "$source" >"$work/autopkgtest-source.log" 2>&1 ||
  { cat "$work/autopkgtest-source.log" >&2; die "dpkg-source could not unpack $dsc"; }
[ "$(grep -c '^Tests:' "$source/debian/tests/control")" -eq 1 ] || die "debian/tests/control is not one paragraph"
depends=$(control_field Depends | tr -s ' \t' ' ' | sed 's/^ //; s/[ ,]*$//')
if [ -n "$root" ]; then
  depends=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//' | grep -v '^morvane\( \|$\)' | paste -sd, | sed 's/,/, /g')
fi
dpkg-checkbuilddeps -I -d "$depends" /dev/null 2>&1 || die "install the autopkgtest's Depends: $depends"
# Of the restrictions a test may claim, this run knows allow-stderr alone.
restrictions=$(control_field Restrictions | tr ',' ' ')
for restriction in $restrictions; do
  [ "$restriction" = allow-stderr ] || die "the autopkgtest claims $restriction, which this check cannot give it"
done
for test in $(control_field Tests); do
  tmp=$work/autopkgtest/tmp-$test
  artifacts=$out/autopkgtest/$test
  mkdir -p "$tmp" "$artifacts"
  status=0
  (cd "$source" && env AUTOPKGTEST_TMP="$tmp" AUTOPKGTEST_ARTIFACTS="$artifacts" "debian/tests/$test" ${root:+"$root"}) \
    >"$artifacts/stdout" 2>"$artifacts/stderr" || status=$?
  sed 's/^/   /' "$artifacts/stdout"
  [ "$status" -eq 0 ] || { cat "$artifacts/stderr" >&2; die "the autopkgtest $test failed with status $status"; }
  if [ -s "$artifacts/stderr" ] && [[ " $restrictions " != *" allow-stderr "* ]]; then
    cat "$artifacts/stderr" >&2
    die "the autopkgtest $test wrote to stderr"
  fi
  step "autopkgtest $test: passed (its files: $artifacts)"
done

echo "package-check: all checks passed"
