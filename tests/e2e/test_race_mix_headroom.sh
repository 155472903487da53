#!/usr/bin/env bash
# The loudest the game gets: a quick race with the music on, full throttle, nitro, steering into
# the walls and back on the road, captured through OpenAL Soft's wave writer in float samples with
# its output limiter off, so what is measured is the game's own sum of every sound. It must stay
# under full scale (no clipping on any sound card), and the race must still be loud: the engine is
# what the player hears first.
source "$(dirname "$0")/lib.sh"

start_x "${resolution_sizes[0]}"
prepare_base
write_options 0 32 24 1 1 0   # sound and music on
printf '[general]\ndrivers=wave\nfrequency=44100\nsample-type=float32\noutput-limiter=false\n[wave]\nfile=%s\n' \
  "$work/capture.wav" >"$work/alsoft.conf"
(cd "$work/game" && exec env ALSOFT_CONF="$work/alsoft.conf" "$QUELVANE_BIN" >"$work/stdout.txt" 2>"$work/stderr.txt") &
game_pid=$!
wait_window
wait_menu
sleep 2   # the menu music
virtual_click 600 476 0   # "Quick Race"
seen race_shown race || fail "the race did not start"
# The drive starts at "GO!". What is measured is the sound, not the countdown (other tests check
# that), so a "GO!" that a slow screenshot missed only starts the drive a little late.
wait_go go 60 || echo "no GO seen in 60 s: driving on"
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
xdotool keydown Up
sleep 3
hold space 2
hold Left 3
xdotool keydown Right; hold space 2; xdotool keyup Right
sleep 2
hold Left 4   # into the wall
hold r 0.2
hold space 3
hold Right 3
sleep 3
xdotool keyup Up
"$X_CLOSE_REQUEST" Quelvane
wait_exit 20
[ "$code" = 0 ] || fail "exit code $code"
[ -s "$work/capture.wav" ] || fail "nothing was captured"
cp "$work/capture.wav" "$artifacts/race.wav"

# The whole capture's peak, and the loudest two seconds' RMS level, in dBFS.
python3 - "$work/capture.wav" >"$work/levels.txt" <<'PY' || fail "the capture could not be read"
import array, math, struct, sys
data = open(sys.argv[1], "rb").read()
at, fmt, pcm = 12, None, None
while at + 8 <= len(data):
    chunk, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
    if chunk == b"fmt ":
        fmt = struct.unpack("<HHIIHH", data[at + 8:at + 24])
    elif chunk == b"data":
        pcm = data[at + 8:at + 8 + size]
        break
    at += 8 + size + (size & 1)
channels, rate, bits = fmt[1], fmt[2], fmt[5]
assert bits == 32 and pcm
samples = array.array("f")
samples.frombytes(pcm[:len(pcm) // 4 * 4])
db = lambda v: 20 * math.log10(max(v, 1e-9))
window = 2 * rate * channels
loudest = max(math.sqrt(sum(x * x for x in samples[s:s + window]) / window)
              for s in range(0, len(samples) - window, window // 2))
print(f"{db(max(abs(x) for x in samples)):.2f} {db(loudest):.2f}")
PY
read -r peak loudest <"$work/levels.txt"
echo "peak $peak dBFS, loudest two seconds $loudest dBFS RMS"
python3 -c "import sys; sys.exit(0 if $peak < -1.0 else 1)" || fail "the mix reaches $peak dBFS: it clips"
python3 -c "import sys; sys.exit(0 if $loudest > -24.0 else 1)" || fail "the race is quiet: loudest RMS $loudest dBFS"
echo "PASS"
