# High warning level for our own targets; -Wconversion only where the noise is worth it (the analysis).
function(tarnik_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
endfunction()

function(tarnik_strict_warnings target)
    tarnik_warnings(${target})
    target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion)
endfunction()
