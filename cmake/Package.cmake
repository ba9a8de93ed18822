# The Debian package: `cmake --build <build> --target package` writes linguistik-tool_<version>_<arch>.deb
# with every install() rule of the project below /usr. The version is the project's VERSION.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME linguistik-tool)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Linguistik Tool <linguistik-tool@tarnik.de>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The synopsis line, then the long description: German, then English.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wortschatz eines deutschen Textes / vocabulary of a German text")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Linguistik Tool zerlegt einen deutschen Text in Wörter und ordnet jedes
Wort einem Wortstamm und einer Wortart zu. Für jedes Wort, das es nicht
selbst einordnen kann, schlägt es Stamm und Wortart nach deutschen
Endungsregeln vor und lässt Sie den Vorschlag bestätigen oder ändern.
Danach zeigt es eine sortierte Tabelle der Einträge mit Wortart und
Häufigkeit, die Zahl der Wörter und der Entscheidungen mit ihrer Relation
sowie ein Histogramm der Wortlängen.

Linguistik Tool cuts a German text into words and files every word under
a stem and a word class. For each word it cannot place it proposes a stem
and a class by German suffix rules and lets you confirm or correct them.
It then shows a sorted table of entries with word class and frequency,
the number of words and of decisions with their relation, and a histogram
of word lengths.]=])
# dpkg-shlibdeps finds the libraries the binary links. Qt loads two more things at run time that it
# cannot see: its German translations (qtbase_de.qm) and the SVG icon engine and image plug-ins that
# draw the program icon.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libqt6svg6 (>= 6.4)")
# Directories the package creates get the usual 755, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

if(BUILD_TESTING)
    find_program(DPKG_DEB dpkg-deb)
    find_program(LINTIAN lintian)
    if(DPKG_DEB)
        # Builds the package from a release configure of this source tree in a scratch folder and checks
        # its files and control fields (and lintian's verdict, where lintian is installed).
        add_test(NAME package.deb
                 COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                         -DBUILD_DIR=${PROJECT_BINARY_DIR}/package-check
                         -DVERSION=${PROJECT_VERSION} -DAPP_ID=${TARNIK_APP_ID} -DDPKG_DEB=${DPKG_DEB}
                         -DLINTIAN=${LINTIAN} -P ${PROJECT_SOURCE_DIR}/cmake/CheckPackage.cmake)
        set_tests_properties(package.deb PROPERTIES TIMEOUT 600 RUN_SERIAL ON)
    endif()
endif()
