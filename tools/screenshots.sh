#!/bin/sh
# Takes the README's screenshots: starts the program on a virtual display with a small window manager, types a
# short German text, walks through one analysis and saves each window, with its frame, as a PNG:
#   tools/screenshots.sh [OUT_DIR]      (default docs/)
# docs/hauptfenster.png, neues-wort.png (a proposal with its stem and class corrected), rest-uebernehmen.png (the
# question before the remaining proposals are accepted, answered "Nein"), zusammenfassung.png, statistik.png,
# histogramm.png (the report with its bar chart), belege.png (the occurrences of "der/die/das", found through the
# search field), kollokationen.png (their collocates), vergleich.png (the keywords against a second text). Builds
# build/release/tarnik first when it is missing.
# Needs Xvfb, openbox, xdotool and ImageMagick's import (apt-get install xvfb openbox xdotool imagemagick).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=${1:-$root/docs}
program="$root/build/release/tarnik"

for tool in Xvfb openbox xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing" >&2; exit 1; }
done
if [ ! -x "$program" ]; then
    (cd "$root" && cmake --preset release && cmake --build --preset release)
fi
mkdir -p "$out"

# A free display number.
number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
export DISPLAY=":$number"
export LANG=de_DE.UTF-8 LANGUAGE=de QT_QPA_PLATFORM=xcb
unset LC_ALL
# xdotool types the umlauts only in a UTF-8 locale; take C.UTF-8 where de_DE.UTF-8 is not installed.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf-\{0,1\}8'; then export LC_CTYPE=C.UTF-8; fi

pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT INT TERM

Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids="$! $pids"
i=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    i=$((i + 1)); [ "$i" -lt 100 ] || { echo "screenshots: Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
# An empty configuration folder, so the user's own openbox settings do not change the pictures.
config=$(mktemp -d)
XDG_CONFIG_HOME="$config" openbox >/dev/null 2>&1 &
pids="$! $pids"
sleep 0.5

# The id of the visible window whose title is exactly $1 and that is not $2; waits up to 10 s.
window() {
    j=0
    while [ "$j" -lt 100 ]; do
        for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            if [ "$id" != "${2:-}" ]; then echo "$id"; return 0; fi
        done
        j=$((j + 1))
        sleep 0.1
    done
    echo "screenshots: no window \"$1\"" >&2
    return 1
}

# Activates window $1 and saves it with its frame as $out/$2.png, once it has settled.
shot() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    sleep 0.4
    import -frame -window "$1" "$out/$2.png"
    echo "screenshots: $out/$2.png"
}

# Presses key $1, which closes the window in front, and brings window $2 to the front again.
close_to() {
    xdotool key "$1"
    sleep 0.3
    xdotool windowactivate --sync "$2" >/dev/null 2>&1 || true
}

"$program" >/dev/null 2>&1 &
pids="$! $pids"
caption=$(basename "$program")

main=$(window "Linguistik Tool")
xdotool windowactivate --sync "$main"
# Focus starts on "&Laden"; the edit field is the third control in the tab order.
xdotool key --clearmodifiers Tab Tab
xdotool type --delay 20 "Der Hund spielt. Die Katze schläft."
xdotool key Return
xdotool type --delay 20 "Der Hund bellt. Die Katze spielt."
shot "$main" hauptfenster

# "&Statistik": confirm every "Neues Wort" window until the summary comes; in the fifth ("schläft") correct the
# stem to "schlafen" and the class to "Verb", and keep that one.
xdotool key alt+s
last=""
count=0
while id=$(window "Neues Wort" "$last" 2>/dev/null); do
    last=$id
    count=$((count + 1))
    xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
    if [ "$count" -eq 5 ]; then
        # The focus starts on OK; the stem is the next control.
        xdotool key Tab ctrl+a
        xdotool type --delay 20 "schlafen"
        xdotool key alt+v
        shot "$id" neues-wort
    fi
    if [ "$count" -eq 6 ]; then
        # "Rest übernehmen" asks first; Enter on the focused "Nein" goes back to the window.
        xdotool key alt+t
        question=$(window "$caption")
        shot "$question" rest-uebernehmen
        xdotool windowactivate --sync "$question" >/dev/null 2>&1 || true
        close_to Return "$id"
    fi
    xdotool key Return
    # Wait for the next window: another "Neues Wort" or the summary message.
    k=0
    until xdotool search --onlyvisible --name "^$caption\$" >/dev/null 2>&1 ||
        xdotool search --onlyvisible --name '^Neues Wort$' 2>/dev/null | grep -qvx "$id"; do
        k=$((k + 1)); [ "$k" -lt 100 ] || break
        sleep 0.1
    done
    if xdotool search --onlyvisible --name "^$caption\$" >/dev/null 2>&1; then break; fi
done
echo "screenshots: $count new words confirmed"

summary=$(window "$caption")
shot "$summary" zusammenfassung
xdotool key Return

statistics=$(window "Statistik")
shot "$statistics" statistik
xdotool key alt+h
histogram=$(window "$caption")
shot "$histogram" histogramm
close_to Return "$statistics"
# "Suchen" shows only "der/die/das"; a click selects its row (the list's first, below the headings), "&Belege".
xdotool key alt+c
xdotool type --delay 20 "der"
sleep 0.3
xdotool mousemove --window "$statistics" 80 44 click 1
xdotool key alt+b
contexts=$(window "Belege")
shot "$contexts" belege
# The collocates of the entry, from its Belege.
xdotool key alt+k
collocates=$(window "Kollokationen")
shot "$collocates" kollokationen
close_to Escape "$contexts"
# The keywords against a second text, chosen in the file dialog.
reference="$config/vergleich.txt"
printf 'Der Vogel singt. Die Katze schl\303\244ft. Der Vogel fliegt, die Katze spielt.\n' >"$reference"
close_to Escape "$statistics"
xdotool key alt+v
sleep 1.5
xdotool type --delay 10 "$reference"
xdotool key Return
comparison=$(window "Vergleich")
shot "$comparison" vergleich
close_to Escape "$statistics"
close_to Escape "$main"
xdotool key Escape
rm -rf "$config"
