# Fails when a file of core/, doc/ or views/ (outside views/qt/) includes Qt or a
# platform header. The standard libraries of C and C++ are fine, and so is glibc's
# iconv, which the angle text uses for its GBK edge.
file(GLOB_RECURSE files ${ROOT}/core/*.h ${ROOT}/core/*.cpp ${ROOT}/doc/*.h ${ROOT}/doc/*.cpp
    ${ROOT}/views/*.h ${ROOT}/views/*.cpp)
set(bad "")
foreach(f ${files})
    if(f MATCHES "/views/qt/")
        continue()
    endif()
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]*|Qt[A-Za-z]*/|windows\\.h|afx|atl|unistd\\.h|fcntl\\.h|sys/|dlfcn\\.h|pthread\\.h)")
    if(lines)
        list(APPEND bad "${f}: ${lines}")
    endif()
endforeach()
if(bad)
    message(FATAL_ERROR "Qt or platform headers below the shell:\n${bad}")
endif()
