#!/bin/bash
# click_test.sh -- real X input through the toolkit: clicks run callbacks, wheel ticks click
# nothing, Esc ends the program with exit code 0. Runs under a private Xvfb server; $1 is the demo.
set -u
demo="$1"
work="$(mktemp -d)"
out="$work/out.txt"

"$demo" "$work" > "$out" &
pid=$!
cleanup() {
    kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- program output:"
    cat "$out"
    exit 1
}

# Waits up to 10 s until the program printed exactly that line.
wait_for_line() {
    for _ in $(seq 1 100); do
        grep -qx "$1" "$out" && return 0
        sleep 0.1
    done
    return 1
}

wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^Plindar toolkit demo$' | head -n 1)"
[ -n "$wid" ] || fail "the window never appeared"
wait_for_line "ready" || fail "no ready line"

# Wheel ticks over the first button must not click it.
xdotool mousemove --window "$wid" 50 50 click 4 click 5 click 4
xdotool mousemove --window "$wid" 150 50 click 1
wait_for_line "clicked second" || fail "the second button's callback did not run"
wait_for_line "released at 150 50" || fail "the release did not reach the handler"
if grep -q "clicked first" "$out"; then
    fail "a wheel tick clicked the first button"
fi

# The second button's callback rebuilt its own bar; the rebuilt bar still answers.
xdotool mousemove --window "$wid" 50 50 click 1
wait_for_line "clicked first" || fail "the rebuilt bar did not answer"

# A press that drags more than 5 pixels over the bar is a panel drag: no click.
xdotool mousemove --window "$wid" 150 50 mousedown 1 mousemove --window "$wid" 170 55 \
    mouseup 1
wait_for_line "released at 170 55" || fail "the dragged release did not arrive"
[ "$(grep -c "clicked second" "$out")" -eq 1 ] || fail "a panel drag clicked a button"

xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --clearmodifiers Escape
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    fail "Esc did not end the program"
fi
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc instead of 0"
echo "PASS"
