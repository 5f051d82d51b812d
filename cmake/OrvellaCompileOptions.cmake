# The compile and link options every target of ours gets, in one place: each target links
# orvella_options, and orvella_check_every_target_has_options() at the end of the configuration fails
# it when a target does not, so a new target cannot miss them.

option(ORVELLA_WERROR "Treat compiler warnings as errors" OFF)
set(ORVELLA_SANITIZE "" CACHE STRING "Sanitizers for every target, as -fsanitize takes them (address,undefined)")
option(ORVELLA_CLANG_TIDY "Run clang-tidy with the repository's .clang-tidy on every target" OFF)

add_library(orvella_options INTERFACE)

target_compile_options(orvella_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
    -Wformat=2 -Werror=format-security
    $<$<BOOL:${ORVELLA_WERROR}>:-Werror>)

# Orvella parses files from disk (JPEG, RTF, INI, the launcher's lists): a stack protector everywhere,
# checked standard containers, and fortified C library calls where the optimiser runs (fortification
# needs it).
target_compile_options(orvella_options INTERFACE
    -fstack-protector-strong
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
target_compile_definitions(orvella_options INTERFACE _GLIBCXX_ASSERTIONS)

# Relocations made read-only before the program starts (full RELRO); only executables link.
target_link_options(orvella_options INTERFACE
    $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:LINKER:-z,relro,-z,now>)

# No silent conversions between QString and 8-bit text or URLs: every encoding is chosen in the code.
# Tests compare against plain string literals by the hundred and set ORVELLA_TEST to go without.
target_compile_definitions(orvella_options INTERFACE
    $<$<NOT:$<BOOL:$<TARGET_PROPERTY:ORVELLA_TEST>>>:QT_NO_CAST_FROM_ASCII;QT_NO_CAST_TO_ASCII;QT_NO_URL_CAST_FROM_STRING>)

if(ORVELLA_SANITIZE)
    target_compile_options(orvella_options INTERFACE -fsanitize=${ORVELLA_SANITIZE} -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
    target_link_options(orvella_options INTERFACE -fsanitize=${ORVELLA_SANITIZE})
endif()

if(ORVELLA_CLANG_TIDY)
    find_program(ORVELLA_CLANG_TIDY_EXE NAMES clang-tidy clang-tidy-14 REQUIRED)
    # moc's and rcc's output is compiled with the targets but is not ours to tidy: the build tree gets a
    # configuration of its own that checks next to nothing.
    file(WRITE ${CMAKE_BINARY_DIR}/.clang-tidy "Checks: '-*,misc-unused-using-decls'\n")
    set(CMAKE_CXX_CLANG_TIDY "${ORVELLA_CLANG_TIDY_EXE};--quiet;--warnings-as-errors=*")
endif()

# Every target that compiles code of ours, in every folder below `dir`.
function(orvella_collect_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        orvella_collect_targets(${subdir} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(orvella_check_every_target_has_options)
    orvella_collect_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        # Qt's resource libraries hold only rcc's output.
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$" OR
           target MATCHES "_resources_[0-9]+$")
            continue()
        endif()
        get_target_property(links ${target} LINK_LIBRARIES)
        if(NOT "orvella_options" IN_LIST links)
            message(FATAL_ERROR "${target} does not link orvella_options: add it to its target_link_libraries")
        endif()
    endforeach()
endfunction()
