#!/usr/bin/env bash
# seeds.sh BASE OUT: seed inputs for readerfuzz from a game data tree (the generated build/run/base
# or any other): each file of a kind the fuzzer reads, under 300 KB, with the reader's number in
# front.
set -euo pipefail
base=$1
out=$2
mkdir -p "$out"
n=0
seed() {   # seed NUMBER FILE
  [ "$(stat -c %s "$2")" -lt 300000 ] || return 0
  n=$((n + 1))
  { printf "\\x0$1"; cat "$2"; } >"$out/seed-$n"
}
while IFS= read -r -d '' f; do
  case "${f,,}" in
    *.bmp) seed 0 "$f" ;;
    *.tga) seed 1 "$f" ;;
    *.ms3d) seed 2 "$f" ;;
    *.wav) seed 3 "$f" ;;
    *.eff) seed 4 "$f" ;;
    */level.ai) seed 5 "$f" ;;
  esac
done < <(find "$base" -type f -print0)
echo "$n seeds in $out"
