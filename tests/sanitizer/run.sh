#!/usr/bin/env bash
# Runs a program of the sanitizer build that draws with GL: run.sh PROGRAM [ARGS...], with the
# sanitizers' settings of env.sh and Mesa's driver loaded with the program.
#
# Mesa keeps memory for the life of the process in its driver's own globals (its heap for
# generated code, two 56-byte blocks from u_mmInit). When SDL closes the display at exit, Mesa
# unloads the driver; the leak check that runs after that no longer sees those globals, reports
# the blocks as leaked and cannot even name the library that made them, so no suppression can
# match them. A library loaded with the program is never unloaded: the driver's globals stay
# visible to the leak check, and a real leak inside the driver is reported with its name.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

program=$1
asan=$(ldd "$program" | awk '/libasan/ { print $3 }')
[ -n "$asan" ] || { echo "run.sh: $program is not built with the address sanitizer" >&2; exit 2; }
# The address sanitizer's runtime must come first among the preloaded libraries.
preload=$asan
driver=""
for dir in ${LIBGL_DRIVERS_PATH:+${LIBGL_DRIVERS_PATH//:/ }} /usr/lib/"$(gcc -print-multiarch 2>/dev/null)"/dri /usr/lib64/dri /usr/lib/dri; do
  [ -f "$dir/swrast_dri.so" ] && { driver=$dir/swrast_dri.so; break; }
done
if [ -n "$driver" ]; then
  preload="$preload $driver"
else
  echo "run.sh: Mesa's swrast_dri.so not found; its memory may be reported as leaked at exit" >&2
fi
exec env LD_PRELOAD="$preload" "$@"
