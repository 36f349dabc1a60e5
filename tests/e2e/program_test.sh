#!/usr/bin/env bash
# The real program under a private X server: it starts, shows its main window
# and ends with exit code 0 when that window is asked to close; where start-up
# fails (no ODBC driver manager) it shows an error box, no main window, and
# ends with exit code 1.
# Usage: program_test.sh PROGRAM SEND_CLOSE WITHOUT_ODBC_LIBRARY SOURCE_DIR
set -euo pipefail
program=$1 send_close=$2 without_odbc=$3 source=$4

if [ -z "${QORVAN_INSIDE_XVFB:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -m 700 "$work/xdg"
  cat "$source/catalogue/schema.sql" "$source/catalogue/sample.sql" | sqlite3 -bail "$work/catalogue.db"
  # The driver manager's trace shows which statements the program ran.
  printf '[ODBC]\nTrace=Yes\nTraceFile=%s\n[SQLite3]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n' \
    "$work/odbc-trace.log" > "$work/odbcinst.ini"
  printf '[qorvan]\nDriver=SQLite3\nDatabase=%s\nNoCreat=1\n' "$work/catalogue.db" > "$work/odbc.ini"
  export ODBCSYSINI=$work ODBCINI=$work/odbc.ini XDG_RUNTIME_DIR=$work/xdg LC_ALL=C.UTF-8 QORVAN_INSIDE_XVFB=1
  export QORVAN_TEST_WORK=$work
  unset QT_QPA_PLATFORM
  exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
work=$QORVAN_TEST_WORK

# Waits up to 20 s for the program (process $pid) to end; sets code to its
# exit code.
wait_for_end() {
  for _ in $(seq 200); do
    if ! kill -0 "$pid" 2>/dev/null; then
      code=0
      wait "$pid" || code=$?
      return
    fi
    sleep 0.1
  done
  kill "$pid"; fail "the program did not end"
}

# Starts the program as the given command line and waits for its main
# window, then for its first search (about two seconds after start); sets
# pid and window. what names the run in failures.
start_and_search() {
  what=$1
  shift
  : > "$work/odbc-trace.log"
  "$@" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Velmoran V1\.0\.0\.0$' | head -1) ||
    fail "no main window: $what"
  sleep 3
  xdotool search --onlyvisible --name '^(radoduv2015|消息|关于)$' >/dev/null && fail "a box shows: $what"
  grep -q "SQL = \[ SELECT A.id," "$work/odbc-trace.log" || fail "no first search: $what"
}

# Asks the main window to close; the program must end with exit code 0.
close_normally() {
  "$send_close" "$window"
  wait_for_end
  [ "$code" = 0 ] || fail "exit code $code: $what"
}

# How many pixels of the main window differ from the picture named $1.
differing_pixels() {
  import -window "$window" "$work/now.png"
  compare -metric AE "$work/$1.png" "$work/now.png" null: 2>&1 || true
}

echo "== a normal run"
start_and_search "a normal run" "$program"
import -window "$window" "$work/plain.png"
# The desktop entry names the program by its own texts only, and ties the
# running window to itself by the window's class.
cmake --install "$(dirname "$(dirname "$program")")" --prefix "$work/prefix" >/dev/null
entry=$work/prefix/share/applications/qorvan.desktop
texts=$(grep -E '^(Name|GenericName|Comment|Keywords)(\[|=)' "$entry")
[ "$texts" = "Name=Velmoran" ] || fail "the desktop entry's texts are not the program's own: ${texts//$'\n'/ | }"
window_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
[ "$window_class" = radoduv2015 ] || fail "the window's class is '$window_class'"
grep -qx "StartupWMClass=$window_class" "$entry" || fail "the desktop entry does not name the window's class"
close_normally

echo "== a folder named Config.Ini beside the program"
# An unreadable Config.Ini counts as a missing one: the program starts and
# runs its first search, with no message.
mkdir "$work/beside" "$work/beside/Config.Ini"
cp "$program" "$work/beside/qorvans"
start_and_search "a folder named Config.Ini" "$work/beside/qorvans"
close_normally

echo "== command-line arguments are ignored"
# Not even the GUI toolkit's own options act: no mirrored window, no style
# sheet read, no other platform.
printf '* { background: red; color: yellow; }\n' > "$work/style.qss"
for arguments in "-reverse -stylesheet $work/style.qss" "-platform bogus" "--help x"; do
  # shellcheck disable=SC2086 # the options are split into words on purpose
  start_and_search "arguments $arguments" "$program" $arguments
  pixels=$(differing_pixels plain)
  echo "   $pixels pixels differ from a run without arguments"
  [ "$pixels" -lt 50 ] || fail "with arguments $arguments the window looks different ($pixels pixels)"
  close_normally
done

echo "== start-up without the ODBC driver manager"
LD_PRELOAD=$without_odbc "$program" &
pid=$!
box=$(timeout 20 xdotool search --sync --onlyvisible --name '^radoduv2015$' | head -1) || fail "no error box"
xdotool search --onlyvisible --name 'Velmoran' >/dev/null && fail "the main window shows although start-up failed"
sleep 2.5 # the user reads the box for longer than the main window's timer interval
"$send_close" "$box"
wait_for_end
[ "$code" = 1 ] || fail "exit code $code where start-up failed"
echo "passed"
