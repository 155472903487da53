#!/usr/bin/env bash
# The saves under kill -9: the game's own save code (tools/savekill) writes the career and the
# options over and over and is killed at a random moment, KILLS times (default 200). After every
# kill the saves are read as the game's start-up reads them: both must be whole (the old or the
# new values, never a mix or a half), and no temporary file may survive that start.
# Run on demand (not part of the test run): ./scripts/kill-saves.sh [KILLS]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-200}
cmake --build build --target savekill >/dev/null
savekill=$PWD/build/tools/savekill/savekill
work=$(mktemp -d /tmp/quelvane-kill-saves.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/base"
cd "$work"

interrupted=0
for ((i = 1; i <= kills; i++)); do
  "$savekill" write &
  pid=$!
  # Somewhere between 2 and 60 ms into the run of saves.
  sleep "$(python3 -c 'import random; print(random.uniform(0.002, 0.06))')"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  ls base/*.tmp >/dev/null 2>&1 && interrupted=$((interrupted + 1))
  if ! out=$("$savekill" start 2>&1); then
    echo "kill $i: the saves were not whole after the kill:" >&2
    echo "$out" >&2
    ls -l base >&2
    exit 1
  fi
  if ls base/*.tmp >/dev/null 2>&1 || ls base/*.damaged-* >/dev/null 2>&1; then
    echo "kill $i: a temporary or damaged file survived the start:" >&2
    ls -l base >&2
    exit 1
  fi
  # Killed before its first save was done, the career is simply missing; otherwise it is whole.
  [ ! -e base/career.inf ] || [ "$(stat -c %s base/career.inf)" = 708 ] ||
    { echo "kill $i: career.inf is not 708 bytes" >&2; exit 1; }
done
echo "$kills kills during saves ($interrupted left a temporary file behind): every save whole, no temporary file after the next start"
