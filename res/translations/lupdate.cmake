# Brings a translation file up to date with the program's source texts (Chinese), as lupdate
# finds them in tr(), QCoreApplication::translate(), texts::Tr() and TRIVORA_TEXT():
#   cmake -DROOT=<source dir> -DLUPDATE=<lupdate> -DTS=<file.ts> -P lupdate.cmake
# Without line numbers, so that a text moving within its file changes nothing here.
foreach(var ROOT LUPDATE TS)
    if(NOT ${var})
        message(FATAL_ERROR "lupdate.cmake needs -D${var}=...")
    endif()
endforeach()
execute_process(
    COMMAND ${LUPDATE} -silent -locations none -no-obsolete -source-language zh_CN
        -target-language en -extensions cpp,h
        -tr-function-alias QT_TRANSLATE_NOOP+=TRIVORA_TEXT,translate+=Tr
        ${ROOT}/core ${ROOT}/io ${ROOT}/plan ${ROOT}/views ${ROOT}/shell ${ROOT}/cli -ts ${TS}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status})")
endif()
