#!/usr/bin/env bash
# Records a windowed run of the game binary (the first argument) whose frames last as long as the machine
# takes, with scripted presses and touches, then replays the recording headless: both runs must end in the
# same state, dump for dump. A recording cut short by a kill must still replay.
set -uo pipefail
game=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The daily reward first, then the start, a drag across the screen and a second finger the system cancels.
cat >"$folder/script.txt" <<'SCRIPT'
1   press Receive_day
20  press Start_button
40  down 0 270 300
50  move 0 200 320
70  move 0 340 330
90  up 0 340 330
95  down 1 100 100
100 cancel 1
SCRIPT
common=(--date 2026-03-01 --frames 150)

# Unseeded: the recording must carry the seed the run drew.
if ! timeout 100 "$game" --input "$folder/script.txt" --record "$folder/window.rec" --data-dir "$folder/window" \
    --dump "$folder/window.json" "${common[@]}" >"$folder/window.log" 2>&1; then
    fail "the windowed run failed: $(tail -n 5 "$folder/window.log")"
fi
grep -Eq '^0 seed [0-9]+$' "$folder/window.rec" || fail "the recording names no seed"
grep -Eq '^[0-9]+ step [0-9.e-]+$' "$folder/window.rec" || fail "the recording has no frame of its own length"
grep -q '^70 move 0 340 330$' "$folder/window.rec" || fail "the recording misses the drag"
grep -q '^100 cancel 1$' "$folder/window.rec" || fail "the recording misses the cancel"

if ! timeout 60 "$game" --headless --input "$folder/window.rec" --data-dir "$folder/replay" \
    --dump "$folder/replay.json" "${common[@]}" >"$folder/replay.log" 2>&1; then
    fail "the headless replay failed: $(tail -n 5 "$folder/replay.log")"
fi
cmp -s "$folder/window.json" "$folder/replay.json" ||
    fail "the replay's dump differs: $(diff <(tr ',' '\n' <"$folder/window.json") \
        <(tr ',' '\n' <"$folder/replay.json") | head -n 10)"

# Killed in the middle, a recording holds whole lines up to its last frame, and replays.
"$game" --headless --autopilot --seed 7 --frames 100000000 --record "$folder/killed.rec" \
    --data-dir "$folder/killed" >/dev/null 2>&1 &
runner=$!
sleep 3
kill -KILL "$runner"
wait "$runner" 2>/dev/null
timeout 60 "$game" --headless --input "$folder/killed.rec" --frames 1 --data-dir "$folder/killed-replay" \
    >"$folder/killed.log" 2>&1 || fail "the killed run's recording does not replay: $(tail -n 3 "$folder/killed.log")"
grep -q '^0 seed 7$' "$folder/killed.rec" || fail "the killed run's recording lost its seed"

exit $((failures > 0))
