#!/usr/bin/env bash
# The address, leak and undefined-behaviour sanitizers over the unit and GL tests and a race of the
# real game. Builds build-asan/ (only the game, the test programs and the X helper), takes the data
# tree of the normal build (build/run/base; generated here when missing), then runs every test
# labelled unit or gl and the sanitized race (tests/e2e/sanitized_race.sh) through ctest. Arguments
# go to ctest (-R name, -L label). Needs the packages of scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$(date +%s)
step_started=$started
step() {
  local now
  now=$(date +%s)
  printf '== %s: %ds (%ds in all)\n' "$1" $((now - step_started)) $((now - started))
  step_started=$now
}

# The data tree: the normal build generates it (a Release build of the generator, as setup.sh
# configures it); nothing is redone when it is up to date.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE="${QUELVANE_BUILD_TYPE:-Release}" >/dev/null
cmake --build build -j"$(nproc)" --target content
step "data tree in build/run/base"

# -O1: the tests run about as fast as in a Release build of the sanitizers, the assertions stay on
# (a Debug build) and the build is quicker than at -O2.
cmake -S . -B build-asan -DQUELVANE_ASAN=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 -DCMAKE_C_FLAGS=-O1 >/dev/null
cmake --build build-asan -j"$(nproc)" --target quelvane x_close_request unit_tests gl_tests contentgen_tests \
  audio_tests city_tests car_model_tests sound_tests race_tests reader_tests asan_reader_tests ubsan_save_tests
step "build-asan configured and built"

# A copy, not a link: tests write saves into the run folder's base/.
rm -rf build-asan/run/base
cp -r build/run/base build-asan/run/base
step "data tree copied to build-asan/run/base"

source tests/sanitizer/env.sh
cd build-asan
ctest --output-on-failure -j"$(nproc)" -L 'unit|gl|sanitized' "$@"
step "tests under the sanitizers"
