# Desktop integration: the program, its .desktop file, the icon (hicolor, scalable SVG) and the
# AppStream metainfo, in the usual places below CMAKE_INSTALL_PREFIX.
include(GNUInstallDirs)

set(TARNIK_APP_ID de.tarnik.LinguistikTool)

install(TARGETS tarnik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compiler's version notes (.comment, .note) are of no use in the installed program; strip leaves them.
if(CMAKE_OBJCOPY)
    install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tarnik\")")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/res/desktop/${TARNIK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/res/tarnik.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TARNIK_APP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/res/desktop/${TARNIK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Grundwortschatz, which the program finds at ../share/tarnik beside its bin folder; a copy below the build
# folder lets the program built there find it too.
# The Wortschatz and its licence notice (CC BY-SA 4.0, data apart from the program) go beside it.
foreach(lexicon grundwortschatz.tsv wortschatz.tsv.gz wortschatz-lizenz.txt)
    install(FILES ${PROJECT_SOURCE_DIR}/res/lexicon/${lexicon} DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnik)
    configure_file(${PROJECT_SOURCE_DIR}/res/lexicon/${lexicon} ${PROJECT_BINARY_DIR}/share/tarnik/${lexicon} COPYONLY)
endforeach()

# The manual pages (English and German), the README and the package's copyright and changelog. Manual pages and the larger
# documents are installed gzip-compressed (without a time stamp, so builds are reproducible), as Debian does.
set(TARNIK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/linguistik-tool)
set(TARNIK_COMPRESSED)
foreach(source res/package/tarnik.1 res/package/tarnik.de.1 README.md res/package/changelog)
    cmake_path(GET source FILENAME name)
    set(compressed ${PROJECT_BINARY_DIR}/compressed/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
                       COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/${source} > ${compressed}
                       DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
    list(APPEND TARNIK_COMPRESSED ${compressed})
endforeach()
add_custom_target(tarnik_compressed_docs ALL DEPENDS ${TARNIK_COMPRESSED})
install(FILES ${PROJECT_BINARY_DIR}/compressed/tarnik.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/compressed/tarnik.de.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1
        RENAME tarnik.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/compressed/README.md.gz ${PROJECT_BINARY_DIR}/compressed/changelog.gz
              ${PROJECT_SOURCE_DIR}/res/package/copyright
        DESTINATION ${TARNIK_DOC_DIR})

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
    # Each check ends within a minute or fails by name; none of them waits for anything.
    foreach(check IN ITEMS install.desktop_file_valid install.metainfo_valid install.layout)
        if(TEST ${check})
            set_tests_properties(${check} PROPERTIES TIMEOUT 60)
        endif()
    endforeach()
endif()
