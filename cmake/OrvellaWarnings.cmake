# One place for the warning flags every target of ours gets.
function(orvella_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Woverloaded-virtual)
    if(ORVELLA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
