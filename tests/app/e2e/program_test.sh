#!/bin/bash
# program_test.sh -- the real program on a copy of the bundled kit, driven with real X
# input: the splash, a part picked from the bottom bar and dragged along its axis until
# it snaps and is glued, the progress file, a restart that resumes from it, a drag the
# window shrinks away from, Esc.
# Runs under a private Xvfb server (1024 x 768); $1 is the program, $2 the data folder, $3 the
# layout helper that tells where the application puts the elements clicked here.
set -u
program="$1"
data="$2"
layout="$3"
work="$(mktemp -d)"
pid=""
declare -A points   # element name -> "x y" in the window, from the layout helper

cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$work/out.txt" ] && { echo "--- program output:"; cat "$work/out.txt"; }
    exit 1
}

# Pixels of the screen rectangle WxH+X+Y that differ from the clear colour (0.25 grey).
drawn_pixels() {
    import -window root "$work/shot.png" 2>/dev/null || return 1
    convert "$work/shot.png" -crop "$1" +repage "$work/crop.png"
    local size
    size=$(identify -format '%wx%h' "$work/crop.png")
    convert -size "$size" 'xc:rgb(64,64,64)' "$work/grey.png"
    compare -metric AE -fuzz 5% "$work/crop.png" "$work/grey.png" null: 2>&1 |
        awk '{ printf "%d\n", $1 }'
}

wait_for_line() {   # up to 10 s for a line of the program's output
    for _ in $(seq 1 100); do
        grep -qxF "$1" "$work/out.txt" && return 0
        sleep 0.1
    done
    return 1
}

# Starts the program in the kit copy; sets pid and wid.
start_program() {
    (cd "$work/kit" && exec "$program" "$@") > "$work/out.txt" &
    pid=$!
    wid="$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" --name '^Plindar$' | head -n 1)"
    [ -n "$wid" ] || fail "the window never appeared"
    wait_for_line "Width: 1024, Height: 768" || fail "no reshape line"
}

# Waits (up to 15 s) until two screenshots 0.3 s apart agree: loading and fly-ins over.
settle() {
    sleep 0.5
    for _ in $(seq 1 30); do
        import -window root "$work/a.png" 2>/dev/null
        sleep 0.3
        import -window root "$work/b.png" 2>/dev/null
        n=$(compare -metric AE -fuzz 2% "$work/a.png" "$work/b.png" null: 2>&1 |
            awk '{ printf "%d\n", $1 }')
        [ "${n:-1000000}" -lt 50 ] && return 0
    done
    return 1
}

click() {   # window x, y; then the frames that follow
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    settle || fail "the screen did not settle after a click at $1 $2"
}

# Where the application lays out the elements that a run clicks: the helper starts it in
# a copy of the kit folder $1 as it stands and clicks "<element>@<panel>" ... in order,
# as the run will, finding each by name as the window tests do.
layouts=0
learn_points() {
    layouts=$((layouts + 1))
    local folder="$work/layout$layouts"
    mkdir -p "$folder"
    cp -R "$1/." "$folder/"
    shift
    local output rc
    output="$(timeout 60 "$layout" "$folder" "$@")"
    rc=$?
    [ "$rc" -eq 0 ] || fail "the layout helper (exit code $rc): $(grep '^layout:' <<<"$output")"
    local name x y
    while read -r name x y; do
        points[$name]="$x $y"
    done < <(awk '$1 == "point" { print $2, $3, $4 }' <<<"$output")
}

click_on() {   # an element learnt by learn_points
    [ -n "${points[$1]:-}" ] || fail "no place learnt for \"$1\""
    # shellcheck disable=SC2086
    click ${points[$1]}
}

# Esc ends the program; its exit code must be 0.
press_esc() {
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    xdotool key --clearmodifiers Escape
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "Esc did not end the program"
    wait "$pid"
    local rc=$?
    pid=""
    [ "$rc" -eq 0 ] || fail "Esc: exit code $rc instead of 0"
}

# Holds the left button in the "stickyred" move mode (x axis) and sweeps right, then
# left, one pixel per motion event, until the progress file changes: at 1.8 units a
# pixel every place within the part's reach is crossed, and the 2.4 units wide snap
# window cannot be jumped over.
drag_x_home() {
    local before
    before="$(od -An -tu1 "$work/kit/tavo/saved_state.dat" 2>/dev/null | tr -s ' ')"
    click_on stickyred
    xdotool mousemove --window "$wid" 512 250 mousedown 1
    local moves=()
    for dx in $(seq 1 60) ; do moves+=(mousemove_relative -- 1 0); done
    for dx in $(seq 1 120); do moves+=(mousemove_relative -- -1 0); done
    local i=0
    while [ $i -lt ${#moves[@]} ]; do
        xdotool "${moves[@]:$i:40}"
        i=$((i + 40))
        sleep 0.3
        now="$(od -An -tu1 "$work/kit/tavo/saved_state.dat" 2>/dev/null | tr -s ' ')"
        [ -n "$now" ] && [ "$now" != "$before" ] && break
    done
    xdotool mouseup 1
    for _ in $(seq 1 30); do
        now="$(od -An -tu1 "$work/kit/tavo/saved_state.dat" 2>/dev/null | tr -s ' ')"
        [ -n "$now" ] && [ "$now" != "$before" ] && return 0
        sleep 0.1
    done
    return 1
}

# Byte i (from 0) of the progress file.
saved_byte() {
    od -An -tu1 -j "$1" -N 1 "$work/kit/tavo/saved_state.dat" | tr -d ' '
}

# --- 1. no "database.tcl": the two lines and exit code 1
mkdir -p "$work/kit"
cp -R "$data/." "$work/kit/"
mv "$work/kit/tavo/database.tcl" "$work/database.tcl"
(cd "$work/kit" && timeout 30 "$program" -window) > "$work/out.txt"
rc=$?
[ "$rc" -eq 1 ] || fail "missing database.tcl: exit code $rc instead of 1"
grep -qxF "Tavomir data files are not found..." "$work/out.txt" || fail "no missing-data line"
grep -qxF './tavo/database.tcl' "$work/out.txt" || fail "no path line"
mv "$work/database.tcl" "$work/kit/tavo/database.tcl"

# --- 2. first run: splash, the kit, a part dragged home and glued at difficulty 1;
# start-up removes what a run killed in mid-save left beside the progress file
learn_points "$work/kit" welcome@splash menu@topleft diff1@topleft base@bottom plinth@bottom \
             stickyred@topright
ended="$(sh -c 'echo $$')"
echo torn > "$work/kit/tavo/saved_state.dat.tmp$ended.1"
echo keep > "$work/kit/tavo/notes.txt.tmp$ended.1"
start_program -window
settle || fail "the start screen did not settle"
[ -e "$work/kit/tavo/saved_state.dat.tmp$ended.1" ] && fail "a leftover of a killed save stayed"
[ "$(cat "$work/kit/tavo/notes.txt.tmp$ended.1")" = keep ] || fail "another file was touched"
head -n 1 "$work/out.txt" | grep -q '^Plindar (Tavomir) v6\.2 .' || fail "no banner"
for line in "Left mouse = Rotate" "Middle mouse = Pan" "Right mouse = Zoom" \
            "Rendering with OpenGL (direct mode)" "App folder ." "Model folder ."; do
    grep -qxF "$line" "$work/out.txt" || fail "no line: $line"
done
n=$(drawn_pixels 1024x768+0+0) || fail "no screenshot"
[ "$n" -gt 600000 ] || fail "the splash screen is not shown ($n pixels drawn)"
click_on welcome                           # the splash image dismisses it
n=$(drawn_pixels 400x400+312+150)
[ "$n" -gt 20000 ] || fail "the kit is not drawn ($n pixels)"
click_on menu
click_on diff1                             # restart at difficulty 1
click_on base                              # in the root's bar
click_on plinth                            # in the base's bar
[ -f "$work/kit/tavo/saved_state.dat" ] && fail "a progress file before any glue"
drag_x_home || fail "the plinth never snapped into place"
[ "$(saved_byte 0)" = 1 ] || fail "version byte"
[ "$(saved_byte 2)" = 1 ] || fail "difficulty byte $(saved_byte 2) instead of 1"
[ "$(saved_byte 3)" = 1 ] || fail "plinth not saved as placed"
[ "$(saved_byte 4)" = 0 ] || fail "steps saved as placed"
[ "$(stat -c %s "$work/kit/tavo/saved_state.dat")" = 22 ] || fail "progress file size"
press_esc

# --- 3. second run resumes: difficulty 1 and the plinth placed, so the base's bar now
# offers the steps where the plinth stood
learn_points "$work/kit" welcome@splash base@bottom steps@bottom
start_program -window
settle || fail "the start screen did not settle"
click_on welcome                           # the splash again
click_on base
click_on steps
drag_x_home || fail "the steps never snapped into place"
[ "$(saved_byte 2)" = 1 ] || fail "the difficulty was not resumed"
[ "$(saved_byte 3)" = 1 ] || fail "the plinth was not resumed as placed"
[ "$(saved_byte 4)" = 1 ] || fail "the steps were not glued"
sum=0
for i in $(seq 2 21); do sum=$((sum + $(saved_byte "$i"))); done
[ "$(saved_byte 1)" = $((sum % 256)) ] || fail "checksum"
# A drag whose window shrinks from under the pointer: the pointer crosses into the root
# window while the button is held, and the exit after it must still be clean (in a
# sanitizer build a leak ends it with another code).
xdotool mousemove --window "$wid" 700 500 mousedown 1
xdotool windowsize "$wid" 400 300
wait_for_line "Width: 400, Height: 300" || fail "no reshape line after the window shrank"
xdotool mouseup 1
press_esc
echo "PASS"
