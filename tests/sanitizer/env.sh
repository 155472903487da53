# The sanitizers' settings for the programs of the sanitizer build (scripts/sanitize.sh): sourced by
# that script for the tests it runs through ctest, and by run.sh for the GL tests and the game.
sanitizer_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Leaks are looked for at exit; abort_on_error=0 so that a finding ends the program with exit code
# 1, which fails its test, instead of a core dump.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
# Only leaks inside system libraries are suppressed, each by a frame of the library (lsan.supp).
export LSAN_OPTIONS=suppressions=$sanitizer_dir/lsan.supp:print_suppressions=0
# The build stops at the first undefined behaviour (-fno-sanitize-recover=undefined); the stack
# says where.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
