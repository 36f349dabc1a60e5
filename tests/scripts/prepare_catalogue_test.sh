#!/usr/bin/env bash
# scripts/prepare-catalogue on a copy of the project's scripts and catalogue,
# in a temporary XDG_DATA_HOME with private ODBC files: it builds the
# catalogue where there is none, rebuilds it only while it is still exactly
# the file it built, and leaves a catalogue changed since then alone, with one
# line saying so.
# Usage: prepare_catalogue_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root" "$work/data" "$work/odbc"
cp -r "$source_dir/scripts" "$source_dir/catalogue" "$work/root/"
export XDG_DATA_HOME=$work/data HOME=$work ODBCSYSINI=$work/odbc ODBCINI=$work/odbc/odbc.ini
printf '[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n' > "$work/odbc/odbcinst.ini"
db=$work/data/qorvan/qorvan.db

fail() { echo "FAIL: $*" >&2; exit 1; }
prepare() { "$work/root/scripts/prepare-catalogue" 2>&1; }
rows() { sqlite3 "$db" "SELECT count(*) FROM hazardous_chemicals WHERE $1"; }
# Makes the sources newer than the catalogue, as a fresh clone or a pull does.
sources_newer() { touch -d '2001-01-01' "$db"; }

# None yet: built.
prepare >/dev/null
[ "$(rows 1)" -gt 0 ] || fail "no catalogue built"

# Still the built file, sources changed: rebuilt from them.
echo "INSERT INTO hazardous_chemicals (id, name1, cas) VALUES (9001, '新加的样本', 's-1');" >> "$work/root/catalogue/sample.sql"
prepare >/dev/null
[ "$(rows "id = 9001")" = 1 ] || fail "the built catalogue was not rebuilt from changed sources"

# Rows the user loaded: the file is no longer the one built, so it stays,
# whatever the sources, with one line saying so.
sqlite3 "$db" "INSERT INTO hazardous_chemicals (id, name1, cas) VALUES (9002, '用户的行', 'u-1');"
sources_newer
echo "INSERT INTO hazardous_chemicals (id, name1, cas) VALUES (9003, '又一个样本', 's-2');" >> "$work/root/catalogue/sample.sql"
output=$(prepare)
[ "$(rows "id = 9002")" = 1 ] || fail "the user's rows were replaced"
[ "$(rows "id = 9003")" = 0 ] || fail "a changed catalogue was rebuilt"
[ "$(grep -c "$db" <<<"$output")" = 1 ] || fail "expected one line naming the kept catalogue, got: $output"
grep -q "changed" <<<"$output" || fail "the line does not say the catalogue was changed: $output"

echo "prepare-catalogue: all cases passed"
