# Desktop integration: the program's menu entry, the .alm file type and the icons.
if(NOT TRIVORA_GUI)
    return()
endif()
install(FILES trivora-plan.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES trivora-plan-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME trivora-plan.xml)
install(FILES icons/trivora-plan.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
    install(FILES icons/trivora-plan-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME trivora-plan.png)
endforeach()
# Refresh the desktop's type database under the prefix, unless staging for a package.
install(CODE [[
    find_program(TRIVORA_UPDATE_MIME update-mime-database)
    if(TRIVORA_UPDATE_MIME AND "$ENV{DESTDIR}" STREQUAL "")
        execute_process(COMMAND ${TRIVORA_UPDATE_MIME} "${CMAKE_INSTALL_PREFIX}/share/mime"
            OUTPUT_QUIET ERROR_QUIET)
    endif()
]])
