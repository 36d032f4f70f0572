#!/bin/bash
# Installs the built suite into a scratch prefix with scratch XDG folders, checks what the desktop
# sees (entries, file types, the default program for a process file, the program links), then
# uninstalls and checks that nothing of the suite is left.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
manifest="$build/install_manifest.txt"
saved=""
if [ -f "$manifest" ]; then saved="$scratch/manifest.saved"; cp "$manifest" "$saved"; fi
cleanup() {
    if [ -n "$saved" ]; then cp "$saved" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix="$scratch/prefix"
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_DIRS="$prefix/share"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" || { cat "$scratch/install.log"; fail "install"; }

apps="$prefix/share/applications"
[ -f "$apps/kov-kov.desktop" ] || fail "no desktop entry for kov"
for entry in "$apps"/kov-*.desktop; do
    desktop-file-validate "$entry" || fail "$entry does not validate"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$entry: no icon $icon"
done
grep -q 'application/x-kov-process' "$prefix/share/mime/globs2" || fail "update-mime-database did not take the types"
grep -q '\*\.prc' "$prefix/share/mime/globs2" || fail "no .prc glob"
default=$(xdg-mime query default application/x-kov-process)
[ "$default" = "kov-kov.desktop" ] || fail "default program for a process file is '$default'"
default=$(xdg-mime query default text/csv)
[ "$default" = "kov-kovimport.desktop" ] || fail "default program for a CSV file is '$default'"
"$prefix/bin/kov" --version | grep -q '^kov ' || fail "bin/kov does not run"
[ -f "$prefix/lib/kov/prcs/main.prc" ] || [ -f "$prefix/lib64/kov/prcs/main.prc" ] || fail "no demo in the program folder"

cmake -DKOV_MANIFEST="$manifest" -P "$2/desktop/Uninstall.cmake" > "$scratch/uninstall.log"
left=$(find "$prefix" \( -name '*kov*' -o -name 'download' -o -name 'email' \) | head -5)
[ -z "$left" ] || fail "left after uninstall: $left"
! grep -q 'x-kov' "$prefix/share/mime/globs2" 2>/dev/null || fail "the file types stay after uninstall"
echo "desktop install and uninstall: ok"
