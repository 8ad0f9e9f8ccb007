# The Debian package a lab administrator installs with one command:
#
#   cmake --build build --target package     ->  build/skyhollow_<version>_<arch>.deb
#
# Besides the program's own install rules (src/app), it installs the manual page, the copyright
# and changelog files Debian asks of every package, and the AppStream metadata. The version is
# the project's.

set(LAB_PACKAGE_MAINTAINER "Skyhollow lab maintainers <skyhollow@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(LAB_PACKAGE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(LAB_PACKAGE_BUILD ${CMAKE_BINARY_DIR}/package-files)
set(LAB_METAINFO org.skyhollow.RadioObservatory.metainfo.xml)

# The files with the version in them, then gzip -9n (no name or time stamp inside, as Debian
# wants) for the manual page and the changelog.
configure_file(${LAB_PACKAGE_DIR}/skyhollow.1 ${LAB_PACKAGE_BUILD}/skyhollow.1 @ONLY)
configure_file(${LAB_PACKAGE_DIR}/changelog.in ${LAB_PACKAGE_BUILD}/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/tools/desktop/${LAB_METAINFO} ${LAB_PACKAGE_BUILD}/${LAB_METAINFO}
               @ONLY)
find_program(LAB_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${LAB_PACKAGE_BUILD}/skyhollow.1.gz ${LAB_PACKAGE_BUILD}/changelog.gz
  COMMAND ${LAB_GZIP} -9nf -k ${LAB_PACKAGE_BUILD}/skyhollow.1 ${LAB_PACKAGE_BUILD}/changelog
  DEPENDS ${LAB_PACKAGE_BUILD}/skyhollow.1 ${LAB_PACKAGE_BUILD}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(package_files ALL
  DEPENDS ${LAB_PACKAGE_BUILD}/skyhollow.1.gz ${LAB_PACKAGE_BUILD}/changelog.gz)

install(FILES ${LAB_PACKAGE_BUILD}/skyhollow.1.gz DESTINATION share/man/man1)
install(FILES ${LAB_PACKAGE_DIR}/copyright ${LAB_PACKAGE_BUILD}/changelog.gz
        DESTINATION share/doc/skyhollow)
install(FILES ${LAB_PACKAGE_BUILD}/${LAB_METAINFO} DESTINATION share/metainfo)
# The student and instructor guides with their pictures, for the lab's administrator and
# instructors on the computers themselves.
file(GLOB LAB_GUIDE_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/*.png)
install(FILES ${CMAKE_SOURCE_DIR}/docs/students.md ${CMAKE_SOURCE_DIR}/docs/instructors.md
              ${LAB_GUIDE_PICTURES}
        DESTINATION share/doc/skyhollow)

# The package.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE LAB_DEB_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT LAB_DEB_ARCH)
  set(LAB_DEB_ARCH amd64)
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyhollow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Skyhollow lab maintainers")
set(CPACK_PACKAGE_CONTACT ${LAB_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulated radio observatory for the student pulsar lab")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_FILE_NAME skyhollow_${PROJECT_VERSION}_${LAB_DEB_ARCH})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME skyhollow_${PROJECT_VERSION}_${LAB_DEB_ARCH}.deb)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${LAB_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${LAB_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The synopsis is the summary above; this is the long description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"A simulated radio telescope for student laboratories in pulsar astronomy.
Students log in as a lab group, drive the telescope across the real sky,
receive the pulsar in the beam on up to three receivers tuned between 400
and 1400 MHz, hear the pulses, record a sweep and measure the pulse period
and the dispersion delay between frequencies. Measurements are saved as CSV
files that any spreadsheet opens.
.
Instructors set the station, the telescope, the receivers, the sound and the
help students may use through password-guarded options, the same on every
seat of a lab.")
# The libraries the program links come from dpkg-shlibdeps. Not seen by the linker: Qt's
# platform plugins (the X11 window system), the fonts the windows and printed reports need
# for names in any script, and a sound server for the pulses' clicks (without one the
# receivers are silent). Qt's multimedia back ends come with libqt6multimedia6, whose
# PulseAudio client library libpulse0 the program talks to the sound server through.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libpulse0, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${LAB_PACKAGE_DIR}/prerm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
