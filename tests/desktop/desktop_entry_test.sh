#!/bin/sh
# The desktop entry passes desktop-file-validate with nothing to say: no error, no warning and
# no hint (a hint such as two main categories puts the program twice into a menu).
# Skips (77) where the validator is not installed.
entry="$1"
command -v desktop-file-validate >/dev/null 2>&1 || { echo "desktop-file-validate not found"; exit 77; }
report=$(desktop-file-validate "$entry" 2>&1)
status=$?
if [ $status -ne 0 ] || [ -n "$report" ]; then
    printf '%s\n' "$report"
    exit 1
fi
echo "$entry: valid"
