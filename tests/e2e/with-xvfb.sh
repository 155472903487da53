#!/usr/bin/env bash
# Runs a command in its own virtual X server: with-xvfb.sh WIDTHxHEIGHT command [args...]
set -euo pipefail
size=$1; shift
exec xvfb-run -a -s "-screen 0 ${size}x24 -nolisten tcp" "$@"
