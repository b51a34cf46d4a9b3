# BRUSHMONGER_SANITIZE: AddressSanitizer (with leak checks) and UndefinedBehaviorSanitizer on
# every target, with no recovery: the first report ends the process, so the test fails.
# BRUSHMONGER_FUZZ implies it and adds libFuzzer's coverage instrumentation to the code the
# fuzzers run: the engine, the game and the fuzz targets (brushmonger_fuzz_coverage), not the
# test suites, which only need the sanitizers.
if(BRUSHMONGER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BRUSHMONGER_FUZZ needs clang: configure with "
                        "-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ (scripts/fuzz does)")
  endif()
  set(BRUSHMONGER_SANITIZE ON CACHE BOOL "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" FORCE)
endif()

function(brushmonger_fuzz_coverage target)
  if(BRUSHMONGER_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

if(BRUSHMONGER_SANITIZE)
  set(BRUSHMONGER_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${BRUSHMONGER_SANITIZER_FLAGS} -fno-omit-frame-pointer)
  add_link_options(${BRUSHMONGER_SANITIZER_FLAGS})
  # g++ 12 reports false "may be used uninitialized" in libstdc++ headers under ASan.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
