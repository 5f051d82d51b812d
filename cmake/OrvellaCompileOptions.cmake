# One place for the compile options our targets get.
function(orvella_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Woverloaded-virtual)
    if(ORVELLA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# The program parses files from disk (JPEG, RTF, INI): stack protector everywhere, and fortified C library
# calls in optimised builds (fortification needs the optimiser).
function(orvella_hardening target)
    target_compile_options(${target} PRIVATE -fstack-protector-strong
        $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
endfunction()

# No silent conversions between QString and 8-bit text or URLs: every encoding is chosen in the code.
function(orvella_strict_qt target)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                                 QT_NO_URL_CAST_FROM_STRING)
endfunction()

# Our own libraries and program, checked by clang-tidy when ORVELLA_CLANG_TIDY is on (`make lint`): every
# finding fails the build.
function(orvella_lint target)
    if(ORVELLA_CLANG_TIDY)
        # moc's output is compiled with the target but is not ours to tidy: the build tree gets a
        # configuration of its own that checks next to nothing.
        file(WRITE ${CMAKE_BINARY_DIR}/.clang-tidy "Checks: '-*,misc-unused-using-decls'\n")
        find_program(ORVELLA_CLANG_TIDY_EXE NAMES clang-tidy clang-tidy-14 REQUIRED)
        set_target_properties(${target} PROPERTIES
            CXX_CLANG_TIDY "${ORVELLA_CLANG_TIDY_EXE};--quiet;--warnings-as-errors=*")
    endif()
endfunction()
