# Orvella works offline: the program links no network library, directly or through another library, and
# links directly only the libraries it is built from.
#   cmake -DPROGRAM=<path of orvella> -P LinkedLibraries.cmake

if(NOT PROGRAM OR NOT EXISTS "${PROGRAM}")
    message(FATAL_ERROR "No program to check: '${PROGRAM}'")
endif()

# The libraries the program names itself. Sanitizer builds add their runtimes; Qt's OpenGL dependency
# comes in with Qt Gui on some systems. Qt Print Support prints the key dates; the printing system behind
# it is a plugin that Qt loads only when she prints.
set(allowed_direct
    "^libjpeg\\.so\\."
    "^libQt6Widgets\\.so\\."
    "^libQt6Gui\\.so\\."
    "^libQt6Core\\.so\\."
    "^libQt6PrintSupport\\.so\\."
    "^libstdc\\+\\+\\.so\\."
    "^libgcc_s\\.so\\."
    "^libc\\.so\\."
    "^libm\\.so\\."
    "^ld-linux"
    "^libasan\\.so\\."
    "^libubsan\\.so\\."
    "^libGLX\\.so\\."
    "^libOpenGL\\.so\\."
    "^libGL\\.so\\.")

# Libraries that reach out over a network, at any depth.
set(forbidden_anywhere
    "libQt6Network"
    "libQt6WebSockets"
    "libQt6WebEngine"
    "libcurl"
    "libssl"
    "libgnutls"
    "libnghttp")

find_program(READELF readelf)
find_program(LDD ldd)
if(NOT READELF OR NOT LDD)
    message(FATAL_ERROR "readelf and ldd are needed to check the linked libraries")
endif()

execute_process(COMMAND ${READELF} --dynamic "${PROGRAM}"
    OUTPUT_VARIABLE dynamic ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${PROGRAM}: ${errors}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed_lines "${dynamic}")
if(NOT needed_lines)
    message(FATAL_ERROR "${PROGRAM} names no libraries; is it a dynamic executable?")
endif()

set(failures "")
foreach(line IN LISTS needed_lines)
    string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" library "${line}")
    set(known FALSE)
    foreach(pattern IN LISTS allowed_direct)
        if(library MATCHES "${pattern}")
            set(known TRUE)
        endif()
    endforeach()
    if(NOT known)
        string(APPEND failures "  links ${library}, which is not on the list of libraries it is built from\n")
    endif()
endforeach()

execute_process(COMMAND ${LDD} "${PROGRAM}"
    OUTPUT_VARIABLE loaded ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ldd failed on ${PROGRAM}: ${errors}")
endif()
string(REPLACE "\n" ";" loaded_lines "${loaded}")
foreach(line IN LISTS loaded_lines)
    foreach(name IN LISTS forbidden_anywhere)
        string(FIND "${line}" "${name}" at)
        if(NOT at EQUAL -1)
            string(STRIP "${line}" line)
            string(APPEND failures "  loads a network library: ${line}\n")
        endif()
    endforeach()
endforeach()

if(failures)
    message(FATAL_ERROR "${PROGRAM}:\n${failures}")
endif()
list(LENGTH needed_lines count)
message(STATUS "${PROGRAM} links ${count} libraries directly, none of them for a network")
