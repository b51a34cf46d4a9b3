# libFuzzer targets (BRUSHMONGER_FUZZ=ON, clang): every tests/fuzz/fuzz_<what>.cpp becomes the
# executable fuzz_<what>, which takes libFuzzer's usual arguments. The whole build carries
# ASan and UBSan, and the engine, the game and the targets coverage instrumentation
# (cmake/Sanitizers.cmake), so the engine and game stay the shared libraries they always are
# and the fuzzer sees their coverage.
#
# Seeds live in tests/fuzz/corpus/<target>/, an optional dictionary in tests/fuzz/<target>.dict.
# Each target is also a CTest test that replays its seeds once (fuzz_<what>.corpus).
file(GLOB FUZZ_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/[A-Z]*.cpp)
# An object library: FuzzProbe's component types register themselves, so every object is linked.
add_library(fuzz_support OBJECT ${FUZZ_SUPPORT_SOURCES})
brushmonger_target_defaults(fuzz_support)
brushmonger_fuzz_coverage(fuzz_support)
target_include_directories(fuzz_support PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(fuzz_support PUBLIC game engine)
target_compile_definitions(fuzz_support PUBLIC
  BRUSHMONGER_SOURCE_ASSETS="${BRUSHMONGER_ASSETS_DIR}"
  BRUSHMONGER_FUZZ_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fuzz/fixtures")

file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
add_custom_target(fuzz_targets)
foreach(source ${FUZZ_TARGET_SOURCES})
  get_filename_component(target ${source} NAME_WE)
  add_executable(${target} ${source})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  brushmonger_target_defaults(${target})
  brushmonger_fuzz_coverage(${target})
  target_link_libraries(${target} PRIVATE fuzz_support)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${target})
  if(BRUSHMONGER_TESTS)
    add_test(NAME ${target}.corpus
             COMMAND ${target} -runs=0 ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${target})
  endif()
endforeach()

# clang 14 fails on edge coverage of coroutines ("Cannot represent a difference across
# sections"): sources that define coroutines (cmake/Coroutines.cmake) keep only comparison
# tracing.
if(BRUSHMONGER_COROUTINE_SOURCES)
  set_source_files_properties(${BRUSHMONGER_COROUTINE_SOURCES} DIRECTORY ${BRUSHMONGER_COROUTINE_DIRS}
    PROPERTIES COMPILE_OPTIONS "-fno-sanitize-coverage=inline-8bit-counters,pc-table,indirect-calls")
endif()
