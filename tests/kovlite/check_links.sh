#!/bin/sh
# Fails when the program, its link list or its symbols bring in the web engine or the designer.
# usage: check_links.sh PROGRAM "LINK;LIBRARIES"
program=$1
libraries=$2
pattern='webengine|designer'
found=0
if printf '%s\n' "$libraries" | tr ';' '\n' | grep -iE "$pattern"; then found=1; fi
if ldd "$program" | grep -iE "$pattern"; then found=1; fi
# The event router's hook slot (DesignerHooks) and the screen's designer slot (InstallDesigner, its
# maker and the DesignSurface interface) stay empty in kovlite; they are not the designer.
if nm -C "$program" | grep -iE "$pattern" | grep -vE 'DesignerHooks|InstallDesigner|designerMaker|DesignSurface' |
    head -5 | grep .; then found=1; fi
[ "$found" -eq 0 ] || { echo "$program links the web engine or the designer" >&2; exit 1; }
ldd "$program" >/dev/null || exit 1
echo "no web engine, no designer in $program"
