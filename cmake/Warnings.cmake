# Project-wide warning set; applied per target with vantelle_warnings(target). The engine,
# which knows nothing of the product, reads the list itself.
set(PROJECT_WARNING_OPTIONS -Wall -Wextra -Wno-unused-parameter)
function(vantelle_warnings target)
  target_compile_options(${target} PRIVATE ${PROJECT_WARNING_OPTIONS})
endfunction()
