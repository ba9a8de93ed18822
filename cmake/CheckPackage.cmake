# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DVERSION=... -DAPP_ID=... -DDPKG_DEB=... [-DLINTIAN=...]
#       -P CheckPackage.cmake
# Builds the Debian package as a user does (the release preset, its compiler and settings), but in
# BUILD_DIR (kept between runs, so a second run only rebuilds what changed), and fails unless its files
# and control fields are what apt needs to install the program and take it away again.

# Every path the package must hold, one a line, below /usr.
set(expected_files
    bin/tarnik
    share/applications/${APP_ID}.desktop
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/metainfo/${APP_ID}.metainfo.xml
    share/tarnik/grundwortschatz.tsv
    share/tarnik/wortschatz.tsv.gz
    share/tarnik/wortschatz-lizenz.txt
    share/man/man1/tarnik.1.gz
    share/man/de/man1/tarnik.1.gz
    share/doc/linguistik-tool/README.md.gz
    share/doc/linguistik-tool/copyright
    share/doc/linguistik-tool/changelog.gz
)
# Packages the program needs at run time: Qt Widgets and the workbook writer (found in the binary by dpkg-shlibdeps),
# Qt's German translations and the SVG plug-ins that draw the icon (both loaded at run time, so named by hand).
set(expected_depends libc6 libqt6widgets6 libxlsxwriter4 qt6-translations-l10n libqt6svg6)

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed (${result}): ${ARGN}\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --preset release -B ${BUILD_DIR})
file(GLOB stale ${BUILD_DIR}/*.deb)
if(stale)
    file(REMOVE ${stale})
endif()
run(${CMAKE_COMMAND} --build ${BUILD_DIR} --target package)

run(dpkg --print-architecture)
string(STRIP "${output}" arch)
set(deb ${BUILD_DIR}/linguistik-tool_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
    file(GLOB built ${BUILD_DIR}/*.deb)
    message(FATAL_ERROR "no ${deb}; built: ${built}")
endif()

run(${DPKG_DEB} --contents ${deb})
set(contents "${output}")
foreach(path ${expected_files})
    if(NOT contents MATCHES " \\./usr/${path}\n")
        message(FATAL_ERROR "missing in the package: /usr/${path}\n${contents}")
    endif()
endforeach()
if(NOT contents MATCHES "-rwxr-xr-x [^\n]* \\./usr/bin/tarnik\n")
    message(FATAL_ERROR "/usr/bin/tarnik is not executable\n${contents}")
endif()
if(contents MATCHES "\\./usr/local")
    message(FATAL_ERROR "the package installs below /usr/local\n${contents}")
endif()
# Everything is a plain file or a folder below /usr, owned by root and writable by root alone.
string(REPLACE "\n" ";" lines "${contents}")
foreach(line ${lines})
    if(NOT line MATCHES "^[-d]r[-w][-x]r-[-x]r-[-x] root/root +[0-9]+ [^ ]+ [^ ]+ \\./(usr/[^ ]*)?$")
        message(FATAL_ERROR "unexpected entry in the package: ${line}")
    endif()
endforeach()

run(${DPKG_DEB} --field ${deb} Package Version Architecture Section Maintainer Depends Description Homepage)
set(fields "${output}")
message(STATUS "${fields}")
foreach(field "Package: linguistik-tool\n" "Version: ${VERSION}\n" "Architecture: ${arch}\n"
        "Section: education\n" "Maintainer: [^\n]+ <[^\n]+@[^\n]+>\n" "Description: [^\n]+\n"
        "\n [^\n]*Wortstamm" "\n [^\n]*word class")
    if(NOT fields MATCHES "${field}")
        message(FATAL_ERROR "control field not as expected: ${field}\n${fields}")
    endif()
endforeach()
if(fields MATCHES "Homepage:")
    message(FATAL_ERROR "the package names a homepage\n${fields}")
endif()
string(REGEX MATCH "Depends: [^\n]*" depends "${fields}")
foreach(package ${expected_depends})
    if(NOT depends MATCHES "(^Depends: |, )${package}( |,|$)")
        message(FATAL_ERROR "no dependency on ${package}: ${depends}")
    endif()
endforeach()

# The version is set once in the project; the changelog and the metainfo must describe that release.
file(STRINGS ${SOURCE_DIR}/res/package/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^linguistik-tool \\(${VERSION}\\) ")
    message(FATAL_ERROR "res/package/changelog does not begin with version ${VERSION}: ${changelog_head}")
endif()
file(READ ${SOURCE_DIR}/res/desktop/${APP_ID}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\"")
    message(FATAL_ERROR "the metainfo has no release ${VERSION}")
endif()

# The program as the package holds it: built with Debian's hardening flags. A position-independent executable
# (type DYN, flagged PIE), its relocations read-only after start (GNU_RELRO, bound at once: BIND_NOW), and the
# fortified variants of the C library's calls.
set(unpacked ${BUILD_DIR}/unpacked)
file(REMOVE_RECURSE ${unpacked})
run(${DPKG_DEB} --extract ${deb} ${unpacked})
set(program ${unpacked}/usr/bin/tarnik)
run(readelf --file-header --program-headers --dynamic --wide ${program})
set(elf "${output}")
foreach(feature "Type: +DYN" "GNU_RELRO" "\\(FLAGS\\) +BIND_NOW" "\\(FLAGS_1\\) +Flags: NOW PIE")
    if(NOT elf MATCHES "${feature}")
        message(FATAL_ERROR "/usr/bin/tarnik is not hardened: no ${feature}\n${elf}")
    endif()
endforeach()
run(readelf --dyn-syms --wide ${program})
if(NOT output MATCHES "__[a-z0-9_]+_chk@")
    message(FATAL_ERROR "/usr/bin/tarnik calls no fortified function (built without -D_FORTIFY_SOURCE)")
endif()
run(readelf --section-headers --wide ${program})
if(output MATCHES " \\.comment ")
    message(FATAL_ERROR "/usr/bin/tarnik keeps the compiler's .comment section")
endif()

# The packaged program starts and finds its controls (a build setting that broke Qt's meta-objects made every
# dialog lose them): three seconds on the offscreen platform with a scratch home, then it is stopped.
set(home ${BUILD_DIR}/home)
file(REMOVE_RECURSE ${home})
file(MAKE_DIRECTORY ${home})
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_CONFIG_HOME=${home}/.config
                        XDG_DATA_HOME=${home}/.local/share QT_QPA_PLATFORM=offscreen timeout 3 ${program}
                OUTPUT_VARIABLE started ERROR_VARIABLE started RESULT_VARIABLE result)
if(NOT result EQUAL 124 OR started MATCHES "data exchange|ERROR|Sanitizer")
    message(FATAL_ERROR "the packaged program did not start as it should (${result}):\n${started}")
endif()

# The manual pages, English and German, each naming every file the program reads or writes.
foreach(page man/man1/tarnik.1.gz man/de/man1/tarnik.1.gz)
    if(NOT EXISTS ${unpacked}/usr/share/${page})
        message(FATAL_ERROR "no manual page /usr/share/${page}")
    endif()
    execute_process(COMMAND gzip -dc ${unpacked}/usr/share/${page} OUTPUT_VARIABLE text)
    foreach(file grundwortschatz.tsv wortschatz.tsv.gz .config/tarnik/tarnik.conf eigenes-lexikon.tsv)
        string(FIND "${text}" "${file}" at)
        if(at LESS 0)
            message(FATAL_ERROR "/usr/share/${page} does not name ${file}")
        endif()
    endforeach()
endforeach()

# lintian, pedantic: no error and no warning, and of the informational tags only those the README explains.
set(explained_tags spelling-error-in-binary package-contains-documentation-outside-usr-share-doc)
if(LINTIAN)
    run(${LINTIAN} --pedantic --display-info --fail-on error,warning,pedantic --tag-display-limit 0 ${deb})
    message(STATUS "lintian:\n${output}")
    string(REGEX MATCHALL "\n[A-Z]: linguistik-tool: [a-z0-9-]+" tags "\n${output}")
    foreach(tag ${tags})
        string(REGEX REPLACE ".*: " "" name "${tag}")
        list(FIND explained_tags ${name} explained)
        if(explained LESS 0)
            message(FATAL_ERROR "lintian reports ${name}, which the README does not explain:\n${output}")
        endif()
    endforeach()
endif()
