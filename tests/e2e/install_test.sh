#!/usr/bin/env bash
# cmake --install: the program and its Config.Ini in one program folder with a
# link in bin/, the icon and the desktop entry where the desktop looks for
# them, the entry naming the installed program; a Config.Ini that is already
# installed is kept.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/lib/qorvan/qorvans" ] || fail "no program in lib/qorvan"
[ "$(readlink -f "$prefix/bin/qorvans")" = "$(readlink -f "$prefix/lib/qorvan/qorvans")" ] ||
  fail "bin/qorvans does not lead to the program"
grep -qx 'MsdsURL=http://localhost/msds/' "$prefix/lib/qorvan/Config.Ini" || fail "no Config.Ini beside the program"
[ -s "$prefix/share/icons/hicolor/48x48/apps/qorvan.png" ] || fail "no icon"
entry=$prefix/share/applications/qorvan.desktop
grep -qx "Exec=\"$prefix/lib/qorvan/qorvans\"" "$entry" || fail "the desktop entry does not name the installed program"
grep -qx 'Icon=qorvan' "$entry" || fail "the desktop entry names another icon"

echo 'MsdsURL=http://example.org/msds/' >> "$prefix/lib/qorvan/Config.Ini"
cmake --install "$build" --prefix "$prefix" >/dev/null
grep -qx 'MsdsURL=http://example.org/msds/' "$prefix/lib/qorvan/Config.Ini" || fail "the user's Config.Ini was overwritten"
echo "passed"
