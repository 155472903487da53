# The game's file readers on hand-built, damaged and real files (the corpus of other programs'
# files lives beside the repository).
set(QUELVANE_CORPUS_DIR ${CMAKE_SOURCE_DIR}/../shared/corpus CACHE PATH "Model and image files written by other programs")
file(GLOB READER_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/readers/*.cpp)
file(GLOB MALFORMED_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/readers/malformed/*.cpp)
if(READER_TEST_SOURCES)
  add_executable(reader_tests ${READER_TEST_SOURCES})
  target_compile_options(reader_tests PRIVATE -Wall -Wextra)
  target_compile_definitions(reader_tests PRIVATE QUELVANE_CORPUS_DIR="${QUELVANE_CORPUS_DIR}")
  target_link_libraries(reader_tests PRIVATE quelvanecore GTest::gtest GTest::gtest_main)
  gtest_discover_tests(reader_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)

  # The same readers, built from their sources with the address and undefined-behaviour
  # sanitizers, on the damaged files and everything else the reader tests feed them.
  add_executable(asan_reader_tests ${READER_TEST_SOURCES} ${MALFORMED_TEST_SOURCES} ${QUELVANE_READER_SOURCES})
  target_include_directories(asan_reader_tests PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(asan_reader_tests PRIVATE QUELVANE_CORPUS_DIR="${QUELVANE_CORPUS_DIR}")
  target_compile_options(asan_reader_tests PRIVATE -Wall -Wextra -O1 -g -fsanitize=address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(asan_reader_tests PRIVATE -fsanitize=address,undefined)
  target_link_libraries(asan_reader_tests PRIVATE SDL2::SDL2 OpenGL::GL OpenGL::GLU GTest::gtest GTest::gtest_main)
  add_test(NAME asan_reader_tests COMMAND asan_reader_tests)
  set_tests_properties(asan_reader_tests PROPERTIES LABELS unit TIMEOUT 300
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
