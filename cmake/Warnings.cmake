# Project-wide warning set; applied per target with vantelle_warnings(target).
function(vantelle_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
