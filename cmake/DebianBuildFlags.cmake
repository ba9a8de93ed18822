# The compile and link flags Debian builds its packages with, as dpkg-buildflags gives them with every hardening
# feature on (DEB_BUILD_MAINT_OPTIONS=hardening=+all): fortified C library calls and format checks, the stack
# protector, full RELRO with immediate binding (bindnow); the executable is position-independent. Used by the
# release build, which makes the package. Debian's "-g" is left out: the package's binary is stripped anyway, and
# the debugging information would only make the package build slower.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed (${result})")
    endif()
    string(REGEX REPLACE "(^| )-g( |$)" " " flags "${flags}")
    set(TARNIK_DEBIAN_${kind} "${flags}")
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${TARNIK_DEBIAN_CPPFLAGS} ${TARNIK_DEBIAN_CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${TARNIK_DEBIAN_LDFLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${TARNIK_DEBIAN_LDFLAGS}")
# The position-independent executable is Debian's compiler default already. CMake's own PIE switch is left off: it
# compiles with -fPIE where Qt needs -fPIC (with -fPIE, and link-time optimisation, the program would take copies of
# Qt's meta-objects, and qobject_cast, and with it the lookup of a dialog's controls, would fail).
message(STATUS "Debian build flags: ${TARNIK_DEBIAN_CPPFLAGS} ${TARNIK_DEBIAN_CXXFLAGS}; ${TARNIK_DEBIAN_LDFLAGS}")
