#!/usr/bin/env bash
# What a quick race sounds like, captured through OpenAL Soft's wave writer with the music off: the
# engines idle through the countdown, loud because the listener rides behind the player's car;
# with Up held after the countdown the engine's firing note (the capture's dominant frequency in
# half-second windows) rises as the car speeds up; and after the race a menu click is as loud as
# one before it, although the listener stays where the race left it.
source "$(dirname "$0")/lib.sh"

start_x "${resolution_sizes[0]}"
prepare_base
write_options 0 32 24 1 0 0   # sound on, music off: the effects are all that is heard
started=$(date +%s.%N)
(cd "$work/game" && exec env "$(capture_config)" "$QUELVANE_BIN" >"$work/stdout.txt" 2>"$work/stderr.txt") &
game_pid=$!
wait_window
wait_menu

# Seconds since the game was started (plus an offset), when the next event happens.
since_start() { python3 -c "import time; print(round(time.time() - $started + ${1:-0}, 2))"; }
# The speedometer of the race interface, bottom right.
speedometer() { convert "$artifacts/$1.png" -crop 150x150+490+330 +repage "$work/$1-speed.png"; }

click_before=$(since_start 0.3)
virtual_click 600 506 0   # "Options": the first sound of the run
sleep 0.7
virtual_click 600 566 0   # "Back"
sleep 0.7

virtual_click 600 476 0   # "Quick Race"
seen race_shown race || fail "the race did not start"
# The countdown holds the cars for six seconds of game time (on a busy machine the race runs in
# slow motion and they last longer): the engines idle until "GO!" shows and Up is held.
wait_go go 120 || fail "the countdown never reached GO"
up_at=$(since_start)
xdotool keydown Up
sleep 1.5
shot driving-1
sleep 1
shot driving-2
sleep 8.5
shot driving-3
xdotool keyup Up
xdotool keydown Escape
sleep 0.3
xdotool keyup Escape
sleep 1.5
virtual_click 600 566 0   # the pause menu's "Quit": back to the main menu
sleep 1.5

virtual_click 600 506 0   # "Options" again
sleep 1.5
"$X_CLOSE_REQUEST" Quelvane
wait_exit 10
[ "$code" = 0 ] || fail "exit code $code"
[ -s "$work/capture.wav" ] || fail "nothing was captured"
cp "$work/capture.wav" "$artifacts/race.wav"

# A race on a machine too busy for 15 frames a second runs in slow motion, but it runs: with Up
# held the speedometer moves.
speedometer driving-1
speedometer driving-2
if compare -metric AE "$work/driving-1-speed.png" "$work/driving-2-speed.png" null: 2>/dev/null; then
  fail "the speedometer stood still with Up held: the race did not run"
fi

# The capture starts when the game opens its sound device, a moment after the process started:
# the first click's onset gives the offset of the capture's clock.
sox "$work/capture.wav" -t raw -r 8000 -e signed -b 16 -c 1 "$work/full.raw" remix -
sox "$work/capture.wav" -t raw -r 8000 -e signed -b 16 -c 1 "$work/low.raw" remix - lowpass 900
status=0
python3 - "$work" "$click_before" "$up_at" >"$work/analysis.txt" <<'PY' || status=$?
import array, math, operator, statistics, sys
work = sys.argv[1]
click_before, up_at = (float(v) for v in sys.argv[2:4])
rate = 8000

def load(name):
    s = array.array("h")
    with open(f"{work}/{name}", "rb") as f:
        s.frombytes(f.read())
    return [v / 32768.0 for v in s]

full, low = load("full.raw"), load("low.raw")
onset = next((i for i, v in enumerate(full) if abs(v) > 0.01), None)
if onset is None:
    print("FAIL the whole capture is silent")
    sys.exit(1)
shift = click_before - onset / rate   # wall-clock time of the capture's start

def at(t):
    return max(0, int((t - shift) * rate))

def rms(t, length):
    seg = full[at(t):at(t) + int(length * rate)]
    return math.sqrt(sum(v * v for v in seg) / max(1, len(seg)))

def peak(t, length):
    return max((abs(v) for v in full[at(t):at(t) + int(length * rate)]), default=0.0)

def dominant(t):
    # The firing rate of the loudest engine: the shortest lag (16..200 samples: 500..40 Hz) close
    # to the best self-match of the low-passed sound, looked for past the first lag at which the
    # sound no longer matches itself (a strong low note matches itself over short lags too).
    lo, hi = 16, 200
    x = low[at(t):at(t) + rate // 2 + hi]
    n = len(x) - hi
    if n < 400 or sum(v * v for v in x) < 1e-7 * len(x):
        return 0.0
    mean = sum(x) / len(x)
    x = [v - mean for v in x]
    head = x[:n]
    a = math.sqrt(sum(map(operator.mul, head, head)))
    score = {}
    for lag in range(1, hi + 1):
        tail = x[lag:lag + n]
        b = math.sqrt(sum(map(operator.mul, tail, tail)))
        score[lag] = sum(map(operator.mul, head, tail)) / (a * b) if a * b > 0 else 0.0
    first = next((l for l in range(1, hi + 1) if score[l] < 0), hi)
    lags = range(max(lo, first), hi + 1)
    best = max(score[l] for l in lags)
    if best <= 0:
        return 0.0
    lag = next(l for l in lags if score[l] >= 0.9 * best)
    while lag < hi and score[lag + 1] > score[lag]:
        lag += 1
    return round(rate / lag, 1)

failures = []
# The race is found in the capture itself, since a busy machine handles clicks and loads late: it
# begins with the first second of a run of three in which the engines are heard throughout.
seconds = [rms(shift + t, 1.0) for t in range(int(len(full) / rate))]
race = next((t for t in range(len(seconds) - 2) if min(seconds[t:t + 3]) > 0.01), None)
if race is None:
    print("FAIL no engine was heard for three seconds in a row")
    sys.exit(1)
race += shift
# The engines idle during the countdown. The cars start hundreds of units from the world's
# origin: a listener left there would hear them at a tenth of this.
idle = rms(race + 0.5, 2)
print(f"race heard from {race - shift:.1f} s of the capture; engines idling: level {idle:.4f}")
if idle < 0.02:
    failures.append(f"the idling engines are faint ({idle:.4f})")

# The note through the countdown, then from Up on to the end of the drive.
idle_notes = [dominant(race + 1.5 + 0.5 * w) for w in range(6)]
notes = [dominant(up_at + 0.5 * w) for w in range(22)]
heard = [v for v in idle_notes if v > 0]
start = statistics.median(heard) if len(heard) >= 3 else 0.0
late = max(statistics.median(notes[i:i + 4]) for i in range(len(notes) - 3))
print("engine note in the countdown:", " ".join(f"{v:g}" for v in idle_notes), "Hz")
print("engine note every half second from Up:", " ".join(f"{v:g}" for v in notes), "Hz")
print(f"engine note: {start:g} Hz idling, up to {late:g} Hz (median of two seconds) driving")
# Idle plays at pitch 0.35; the car then runs up through the gears at pitch 1 and more.
if not (start > 0 and late > 1.6 * start):
    failures.append(f"the engine's note did not rise as the car sped up ({start:g} Hz, then {late:g} Hz)")

# The clicks: the first sound of the capture, and its last (after the race's sounds stopped).
last = max(i for i, v in enumerate(full) if abs(v) > 0.01) / rate + shift
before, after = peak(click_before - 0.1, 0.6), peak(last - 0.4, 0.5)
print(f"menu click: peak {before:.3f} before the race, {after:.3f} after it")
if after < 0.7 * before:
    failures.append(f"the menu click after the race is fainter ({after:.3f}) than before it ({before:.3f})")
for f in failures:
    print("FAIL", f)
sys.exit(1 if failures else 0)
PY
cat "$work/analysis.txt"
cp "$work/analysis.txt" "$artifacts/"
[ "$status" = 0 ] || fail "$(grep '^FAIL' "$work/analysis.txt" | head -1 | cut -c6-)"
