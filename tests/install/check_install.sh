#!/usr/bin/env bash
# What a player's machine gets: builds the Debian package from the build folder, unpacks
# it into a temporary root, and checks the installed tree, the package's dependencies,
# the desktop entry, the AppStream metadata and the manual page, then runs the installed
# program headless from another folder.
#
#   check_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
id=com.korrivale.Gemrake3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "install check: $*" >&2
  exit 1
}
need() {
  command -v "$1" >/dev/null || fail "$1 is missing (scripts/deps.sh installs it)"
}
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli groff; do
  need "$tool"
done

# The package, built by the same install rules as `cmake --install`.
if ! (cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1); then
  cat "$work/cpack.log" >&2
  fail "cpack could not build the package"
fi
deb=$(find "$work/package" -maxdepth 1 -name 'gemrake3_*.deb')
[ -n "$deb" ] || fail "no gemrake3_*.deb in $work/package"
dpkg-deb -x "$deb" "$work/root"
root=$work/root/usr

# The dependencies come from the linked libraries, with the versions they need.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libepoxy0 libpng16-16 libgl1; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package"
done
grep -qE 'libsdl2-2\.0-0 \(>= ' <<<"$depends" || fail "no version worked out for libsdl2-2.0-0"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"

# The installed tree.
for f in bin/gemrake3 bin/levelc share/man/man1/levelc.1 share/gemrake3/Data \
  share/gemrake3/packs/standard share/gemrake3/packs/solutions/index.txt \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/gemrake3.6 \
  share/doc/gemrake3/README.md share/doc/gemrake3/copyright share/doc/gemrake3/docs/screenshot.png; do
  [ -e "$root/$f" ] || fail "$f is not installed"
done
[ -x "$root/bin/gemrake3" ] || fail "bin/gemrake3 is not executable"
if ! diff -rq "$build/gamedata" "$root/share/gemrake3" >"$work/data.diff"; then
  head -20 "$work/data.diff" >&2
  fail "the installed data set differs from the generated one"
fi
# Each icon is a PNG of the size its folder names (the header's width and height).
for size in 16 24 32 48 64 128 256 512; do
  png=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  header=$(od -An -tx1 -j0 -N24 "$png" | tr -d ' \n')
  [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "the ${size}x${size} icon is not a PNG"
  width=$((16#${header:32:8}))
  height=$((16#${header:40:8}))
  [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
    fail "the ${size}x${size} icon is ${width}x${height}"
done

# The desktop files as the desktop's own tools read them.
desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Game;ArcadeGame;' "$root/share/applications/$id.desktop" ||
  fail "the desktop entry is not in Game and ArcadeGame"
appstreamcli validate --no-net --strict "$root/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli validate"
warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$root/share/man/man6/gemrake3.6" 2>&1)
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$root/share/man/man1/levelc.1" 2>&1)
[ -z "$warnings" ] || fail "levelc's manual page has warnings: $warnings"
levelc_usage=$("$root/bin/levelc" 2>&1 || true)
grep -q "usage: levelc" <<<"$levelc_usage" || fail "the installed levelc does not run"

# Every option the program knows is in the manual page (written \-\-name there) and the
# README.
options=$("$root/bin/gemrake3" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "gemrake3 --help lists no options"
for option in $options; do
  grep -qF -- "${option//-/\\-}" "$root/share/man/man6/gemrake3.6" ||
    fail "option $option is missing from the manual page (data/desktop/gemrake3.6.in)"
  grep -qF -- "$option" "$src/README.md" || fail "option $option is missing from README.md"
done

# The exit statuses the manual page lists are the ones the program returns: 0 for a
# normal end (--version), 1 for a start that fails (a pack that does not exist), 2 for
# options it cannot understand.
exit_statuses=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$root/share/man/man6/gemrake3.6" |
  grep -A1 '^\.TP' | grep -oE '^\.B [0-9]+' | grep -oE '[0-9]+' | tr '\n' ' ')
[ "$exit_statuses" = "0 1 2 " ] ||
  fail "the manual page lists the exit statuses '$exit_statuses', not '0 1 2 '"
status_of() { "$@" >/dev/null 2>&1; echo $?; }
[ "$(status_of "$root/bin/gemrake3" --version)" = 0 ] || fail "--version does not exit 0"
[ "$(status_of env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$root/bin/gemrake3" \
  --user-dir "$work/status-user" --frames 2 --play packs/standard/no_such_pack.gkp)" = 1 ] ||
  fail "a pack that does not exist does not exit 1"
[ "$(status_of "$root/bin/gemrake3" --no-such-option)" = 2 ] ||
  fail "an option it does not know does not exit 2"

# The installed program finds its data from any folder and plays a level headless.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
if ! "$root/bin/gemrake3" --user-dir "$work/user" --fixed-step 12 --frames 40 --seed 1 \
  --play packs/standard/1_forest.gkp --screenshot "$work/shot.png" >"$work/run.txt" 2>&1; then
  cat "$work/run.txt" >&2
  fail "the installed program failed"
fi
log=$work/user/Gemrake3.log
grep -q 'Level 1 of pack packs/standard/1_forest.gkp started' "$log" ||
  fail "the installed program started no level: $(tail -5 "$log")"
! grep -q "Can't load" "$log" || fail "the installed program misses files: $(grep "Can't load" "$log" | head -3)"
# A level on screen is far larger than a black picture.
[ "$(stat -c %s "$work/shot.png")" -gt 20000 ] || fail "the installed program drew no level"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the program wrote into the working folder"
echo "install check passed: $(basename "$deb"), $(find "$work/root" -type f | wc -l) files"
