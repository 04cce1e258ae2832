# Fails when a file of core/, doc/ or views/ (outside views/qt/) includes Qt or a
# platform header.
file(GLOB_RECURSE files ${ROOT}/core/*.h ${ROOT}/core/*.cpp ${ROOT}/doc/*.h ${ROOT}/doc/*.cpp
    ${ROOT}/views/*.h ${ROOT}/views/*.cpp)
set(bad "")
foreach(f ${files})
    if(f MATCHES "/views/qt/")
        continue()
    endif()
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]*|Qt[A-Za-z]*/|windows\\.h|afx|atl)")
    if(lines)
        list(APPEND bad "${f}: ${lines}")
    endif()
endforeach()
if(bad)
    message(FATAL_ERROR "Qt or platform headers below the shell:\n${bad}")
endif()
