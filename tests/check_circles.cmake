# No two files of plan/ or shell/ include each other: a file is its header and its source
# together (plan/ruzidedoc.h and plan/ruzidedoc.cpp are "plan/ruzidedoc"), and when A's
# header or source includes B's header, B's may not include A's. Such a pair is one thing
# in two files, or two things that should meet through a smaller interface.
set(folders plan shell)

# Pairs known to form a circle, each being taken apart; remove a pair here when it is gone.
set(known
)

set(edges "")
foreach(folder ${folders})
    file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(f ${files})
        string(REGEX REPLACE "\\.(h|cpp)$" "" from "${f}")
        file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\\.h\"")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\\.h\".*" "\\1" to "${line}")
            if(NOT to STREQUAL from)
                list(APPEND edges "${from}>${to}")
            endif()
        endforeach()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES edges)

set(bad "")
foreach(edge ${edges})
    string(REPLACE ">" ";" ends "${edge}")
    list(GET ends 0 a)
    list(GET ends 1 b)
    if(a STRGREATER_EQUAL b)
        continue() # each pair once, from its first name
    endif()
    list(FIND edges "${b}>${a}" back)
    if(back EQUAL -1)
        continue()
    endif()
    list(FIND known "${a}|${b}" excepted)
    if(excepted EQUAL -1)
        list(APPEND bad "${a} and ${b} include each other")
    endif()
endforeach()
if(bad)
    string(REPLACE ";" "\n" bad "${bad}")
    message(FATAL_ERROR "Circles of files:\n${bad}")
endif()
