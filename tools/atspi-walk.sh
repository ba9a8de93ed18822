#!/bin/sh
# Drives the release build over its accessibility interface as a screen reader user would (tools/atspi-walk.py):
# a virtual display with a small window manager, a private D-Bus session with the AT-SPI bus, the program started
# and walked through every window. Prints what each window shows and the findings; exit status 1 with findings.
#   tools/atspi-walk.sh [--baseline FILE] [--save-baseline FILE]
# A developer tool, not a test: CI has no AT-SPI bus. Needs Xvfb, dbus, at-spi2-core and python3-pyatspi
# (apt-get install xvfb dbus at-spi2-core python3-pyatspi openbox); builds build/release/tarnik when missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
program=${TARNIK:-$root/build/release/tarnik}

for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "atspi-walk: $tool is missing" >&2; exit 2; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "atspi-walk: python3-pyatspi is missing" >&2; exit 2; }
if [ ! -x "$program" ]; then
    (cd "$root" && cmake --preset release && cmake --build --preset release)
fi

number=80
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
export DISPLAY=":$number" LANG=de_DE.UTF-8 LANGUAGE=de QT_QPA_PLATFORM=xcb
unset LC_ALL QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\{0,1\}8'; then export LC_CTYPE=C.UTF-8; fi

pids=""
config=$(mktemp -d)
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$config"
}
trap cleanup EXIT INT TERM
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids="$! $pids"
i=0
until [ -e "/tmp/.X11-unix/X$number" ]; do
    i=$((i + 1)); [ "$i" -lt 100 ] || { echo "atspi-walk: Xvfb did not start" >&2; exit 2; }
    sleep 0.1
done
# A window manager gives the windows focus as a desktop does, so that keys (F1, Escape) reach them.
if command -v openbox >/dev/null; then
    XDG_CONFIG_HOME="$config" openbox >/dev/null 2>&1 &
    pids="$! $pids"
    sleep 0.5
fi
status=0
# The program keeps its settings and its own lexicon in folders of this walk, so every walk starts as the very first
# start does and leaves the user's own as they were.
mkdir -p "$config/program-config" "$config/program-data"
XDG_CONFIG_HOME="$config/program-config" XDG_DATA_HOME="$config/program-data" \
    dbus-run-session -- /usr/bin/python3 "$here/atspi-walk.py" "$@" "$program" 2>"$config/stderr" || status=$?
grep -v -e 'Failed to set fd limit' -e 'Activating service' -e 'Successfully activated' -e 'SpiRegistry daemon' \
    -e 'XDG_RUNTIME_DIR' "$config/stderr" >&2 || true
exit "$status"
