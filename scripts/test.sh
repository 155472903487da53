#!/usr/bin/env bash
# Sets everything up and runs every test: unit tests, GL tests and end-to-end tests of the real
# game, each of the latter in its own virtual X server with OpenAL Soft's null or wave back end.
set -euo pipefail
cd "$(dirname "$0")/.."
QUELVANE_WERROR=ON ./scripts/setup.sh
cd build
ctest --output-on-failure -j2 "$@"
