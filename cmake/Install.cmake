# Desktop integration: the program, its .desktop file, the icon (hicolor, scalable SVG) and the
# AppStream metainfo, in the usual places below CMAKE_INSTALL_PREFIX.
include(GNUInstallDirs)

set(TARNIK_APP_ID de.tarnik.LinguistikTool)

install(TARGETS tarnik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/res/desktop/${TARNIK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/res/tarnik.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TARNIK_APP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/res/desktop/${TARNIK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

if(BUILD_TESTING)
    find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
    find_program(APPSTREAMCLI appstreamcli)
    if(DESKTOP_FILE_VALIDATE)
        add_test(NAME install.desktop_file_valid
                 COMMAND ${DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/res/desktop/${TARNIK_APP_ID}.desktop)
    endif()
    if(APPSTREAMCLI)
        add_test(NAME install.metainfo_valid
                 COMMAND ${APPSTREAMCLI} validate --no-net --pedantic
                         ${PROJECT_SOURCE_DIR}/res/desktop/${TARNIK_APP_ID}.metainfo.xml)
    endif()
    # Installs into a scratch prefix and checks that every file lands where desktops look for it.
    add_test(NAME install.layout
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPREFIX=${PROJECT_BINARY_DIR}/install-check
                     -DAPP_ID=${TARNIK_APP_ID} -P ${PROJECT_SOURCE_DIR}/cmake/CheckInstall.cmake)
endif()
