# Warnings on everywhere; warnings are errors when CI=true.
set(BRUSHMONGER_WARNINGS -Wall -Wextra)
if("$ENV{CI}" STREQUAL "true")
  list(APPEND BRUSHMONGER_WARNINGS -Werror)
endif()

function(brushmonger_target_defaults target)
  target_compile_options(${target} PRIVATE ${BRUSHMONGER_WARNINGS})
endfunction()
