#!/usr/bin/env bash
# Sets everything up and starts the game in its run folder (build/run), where base/ lives.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cd build/run
exec ./quelvane "$@"
