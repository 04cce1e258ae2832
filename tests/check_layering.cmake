# The layering rules as a table: each layer's files may include nothing of the layers
# above it, and nothing below the front ends includes Qt or a platform header (the C and
# C++ standard libraries are fine, and so is glibc's iconv, which the angle text uses for
# its GBK edge). views/qt/ is the one place below the front ends that speaks Qt.
#
#   layer     may not include
# The rooms of core/ likewise: time and text stand alone, geometry knows no orbits, orbits
# read no files, and the readers of files draw no geometry. The root (records, the record
# choice, the prediction) may use every room.
set(rules
    "core|plan/ views/ shell/ cli/"
    "core/time|core/orbits/ core/formats/ core/geometry/ core/text/"
    "core/text|core/orbits/ core/formats/ core/geometry/ core/time/"
    "core/geometry|core/orbits/ core/formats/"
    "core/orbits|core/formats/"
    "core/formats|core/geometry/"
    "plan|views/ shell/ cli/"
    "views|shell/ cli/"
)
set(platform "Q[A-Za-z]*|Qt[A-Za-z]*/|windows\\.h|afx|atl|unistd\\.h|fcntl\\.h|sys/|dlfcn\\.h|pthread\\.h")

set(bad "")
foreach(rule ${rules})
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 layer)
    list(GET parts 1 forbidden)
    string(REPLACE " " "|" forbidden "${forbidden}")
    file(GLOB_RECURSE files ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
    foreach(f ${files})
        file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})")
        if(lines)
            list(APPEND bad "${f} reaches above ${layer}/: ${lines}")
        endif()
        if(f MATCHES "/views/qt/")
            continue()
        endif()
        file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${platform})")
        if(lines)
            list(APPEND bad "${f} includes Qt or a platform header: ${lines}")
        endif()
    endforeach()
endforeach()
if(bad)
    string(REPLACE ";" "\n" bad "${bad}")
    message(FATAL_ERROR "Layering broken:\n${bad}")
endif()
