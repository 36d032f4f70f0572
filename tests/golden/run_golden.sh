#!/usr/bin/env bash
# Runs one golden process file through the real kov in batch mode and compares what the run printed
# and wrote with NAME.expected (format: README.md in this folder). KOV_GOLDEN_UPDATE=1 writes the
# result into NAME.expected instead: read it against the command's definition before committing it.
set -u
if [ $# -ne 2 ]; then
    echo "usage: run_golden.sh KOV NAME.prc" >&2
    exit 2
fi
kov=$(realpath "$1")
prc=$2
folder=$(cd "$(dirname "$prc")" && pwd)
name=$(basename "$prc" .prc)
expected="$folder/$name.expected"
answers="$folder/$name.answers"

# The program folder holds only what the run leaves; the run's own records and Qt's runtime folder
# stand beside it.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kovgolden.XXXXXX") || exit 2
trap 'rm -rf "$scratch"' EXIT
home="$scratch/home"
mkdir -p "$home" "$scratch/xdg"
chmod 700 "$scratch/xdg"
cp "$prc" "$home/$name.prc"

# The browser engine of web objects cannot start its sandbox as root (CI containers): switched off
# here, for the tests only, as for the web tests.
settings=(KOV_BATCH=1 QT_QPA_PLATFORM=offscreen KOV_HOME="$home" TMPDIR="$home" LC_ALL=C.UTF-8
    XDG_RUNTIME_DIR="$scratch/xdg" QTWEBENGINE_DISABLE_SANDBOX=1)
[ -f "$answers" ] && settings+=(KOV_ANSWERS="$answers")
(cd "$home" && env -u KOV_ANSWERS -u DISPLAY -u WAYLAND_DISPLAY "${settings[@]}" \
    timeout 120 "$kov" "$name.prc") >"$scratch/stdout" 2>"$scratch/stderr"
code=$?

# The sections the expected file asks for, in its order; exit and stderr always come first.
sections=()
[ -f "$expected" ] && mapfile -t sections < <(grep -E '^== (file .+|files)$' "$expected")

# A file's text as lines: CR LF (the runtime's line break) ends a line plainly, a bare LF shows as
# "<LF>" at the end of its line, any other CR as "<CR>".
Render() {
    if [ ! -f "$1" ]; then
        echo "(missing)"
    elif [ ! -s "$1" ]; then
        echo "(empty)"
    elif [ -z "$(tail -c 1 "$1")" ]; then
        sed -e 's/\r$//;t crlf' -e 's/$/<LF>/' -e ':crlf' -e 's/\r/<CR>/g' "$1"
    else
        sed -e 's/\r$//;t crlf' -e '$!s/$/<LF>/' -e ':crlf' -e 's/\r/<CR>/g' "$1"
        echo
        echo "(no line break at the end)"
    fi
}

actual="$scratch/actual"
{
    echo "== exit $code"
    echo "== stderr"
    # Only the runtime's own lines: Qt's warnings differ from machine to machine. kovlite's lines read
    # as kov's, so one expected file serves both runtimes.
    grep -E "^$(basename "$kov"): " "$scratch/stderr" | sed -E "s/^$(basename "$kov"): /kov: /"
    for section in "${sections[@]}"; do
        echo "$section"
        if [ "$section" = "== files" ]; then
            (cd "$home" && LC_ALL=C ls -A1)
        else
            Render "$home/${section#== file }"
        fi
    done
} >"$actual"

if [ "${KOV_GOLDEN_UPDATE:-}" = 1 ]; then
    cp "$actual" "$expected"
    echo "wrote $expected"
    exit 0
fi
if [ ! -f "$expected" ]; then
    echo "no $expected; what the run gave:"
    cat "$actual"
    exit 1
fi
if ! diff -u --label "$name.expected" --label "$name (this run)" "$expected" "$actual"; then
    echo "--- all of kov's standard error:"
    cat "$scratch/stderr"
    exit 1
fi
