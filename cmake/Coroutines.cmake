# Sources that define coroutines (they contain co_await, co_return or co_yield), found once at
# configure time: re-run CMake after adding the first coroutine to a file. They are compiled on
# their own, outside unity batches: g++ gives a coroutine's frame the linkage of its function,
# and in a batch its file-local types make that an error (-Wsubobject-linkage).
set(BRUSHMONGER_COROUTINE_DIRS ${CMAKE_SOURCE_DIR}/engine ${CMAKE_SOURCE_DIR}/game ${CMAKE_SOURCE_DIR}/app)
if(BRUSHMONGER_TESTS)
  list(APPEND BRUSHMONGER_COROUTINE_DIRS ${CMAKE_SOURCE_DIR}/tests)
endif()
set(coroutine_globs)
foreach(dir ${BRUSHMONGER_COROUTINE_DIRS})
  list(APPEND coroutine_globs ${dir}/*.cpp)
endforeach()
file(GLOB_RECURSE coroutine_candidates CONFIGURE_DEPENDS ${coroutine_globs})
set(BRUSHMONGER_COROUTINE_SOURCES)
foreach(source ${coroutine_candidates})
  file(STRINGS ${source} hits REGEX "co_await|co_return|co_yield" LIMIT_COUNT 1)
  if(hits)
    list(APPEND BRUSHMONGER_COROUTINE_SOURCES ${source})
  endif()
endforeach()
if(BRUSHMONGER_COROUTINE_SOURCES)
  set_source_files_properties(${BRUSHMONGER_COROUTINE_SOURCES} DIRECTORY ${BRUSHMONGER_COROUTINE_DIRS}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
