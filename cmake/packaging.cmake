# Packages as users install commands, made by `cpack` in a build of the
# program: a Debian package on Linux, a zip on Windows. Each package's files
# are listed below as an install component of their own, which a plain
# `cmake --install` leaves out.

set(HANOI_MAINTAINER "the hanoi authors <noreply@hanoi.invalid>")

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "the hanoi authors")
set(CPACK_PACKAGE_CONTACT "${HANOI_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solve the Tower of Hanoi for one tower")
set(CPACK_PACKAGE_DESCRIPTION "\
hanoi prompts for a disc count, reads one whole number from standard input
and writes every move that carries a tower of that many discs from peg A to
peg B with peg C as the spare, one line per move. A failed read or write, a
number that does not convert or a count out of range stops the run with a
numbered error report and a backtrace of code addresses.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
# One package, its files at its root.
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# How tests/package/check runs the packaged program on the build machine,
# and reads its debug information.
set(CPACK_HANOI_EMULATOR "${CMAKE_CROSSCOMPILING_EMULATOR}")
set(CPACK_HANOI_ADDR2LINE "${CMAKE_ADDR2LINE}")
# The packages' and release archives' time, the same in every build of
# these sources: the newest changelog entry's, the first.
file(STRINGS cmake/debian/changelog.in released REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX REPLACE "^ -- .*  " "" released "${released}")
execute_process(COMMAND date --utc --date=${released} +%s
                OUTPUT_VARIABLE CPACK_HANOI_SOURCE_DATE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS cmake/debian/changelog.in)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cmake/source_date.cmake)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
  set(CPACK_COMPONENTS_ALL deb)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # Not games: Debian keeps those in /usr/games.
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HANOI_MAINTAINER}")
  # The build's machine, not the one that runs cpack: its row in
  # cmake/machines.txt names its Debian architecture.
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${HANOI_DEBIAN_ARCHITECTURE})
  # Depends: what dpkg-shlibdeps reads from the program's needed libraries.
  # A cross build's libraries are the cross compiler's, whose package
  # information names the target's own packages.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  if(CMAKE_CROSSCOMPILING)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_FIND_ROOT_PATH}/lib)
  endif()

  # A packaged command carries no debug information (the error report needs
  # none: its addresses come from the frame records). Its debug information
  # goes to the hanoi-dbgsym package beside it, as Debian's tools split it:
  # /usr/lib/debug/.build-id/xx/yyyy.debug, found by the program's build ID,
  # so that addr2line -e /usr/bin/hanoi reads a report. CPack splits and
  # strips; the sections Debian's tools drop go first.
  set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
  set(CPACK_OBJCOPY_EXECUTABLE ${CMAKE_OBJCOPY})
  set(CPACK_READELF_EXECUTABLE ${CMAKE_READELF})
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/repack.cmake)
  add_custom_command(
    OUTPUT debian/hanoi
    COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
            $<TARGET_FILE:hanoi> debian/hanoi
    DEPENDS hanoi
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

  # Debian's layout: the manual page and the changelog compressed as
  # Debian's tools do (gzip -9n: no name, no time stamp), the copyright file
  # in Debian's machine-readable form with LICENSE's text.
  file(READ LICENSE licence)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)\n\n(.*[^\n])\n*$" licence "${licence}")
  set(HANOI_COPYRIGHT "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "\n\n" "\n.\n" licence "${CMAKE_MATCH_2}")
  string(REPLACE "\n" "\n " licence "${licence}")
  set(HANOI_LICENCE_TEXT " ${licence}")
  configure_file(cmake/debian/copyright.in debian/copyright @ONLY)
  # The newest entry carries the project's version: a new release writes the
  # old entry's version out and adds its own entry above it.
  configure_file(cmake/debian/changelog.in debian/changelog @ONLY)
  add_custom_command(
    OUTPUT debian/hanoi.1.gz debian/changelog.gz
    COMMAND gzip -9nc hanoi.1 > debian/hanoi.1.gz
    COMMAND gzip -9nc debian/changelog > debian/changelog.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/hanoi.1 ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set(debian ${CMAKE_CURRENT_BINARY_DIR}/debian)
  add_custom_target(debian_files ALL
    DEPENDS ${debian}/hanoi ${debian}/hanoi.1.gz ${debian}/changelog.gz)

  # A static build's release archive: the program, which runs on any
  # Linux of its machine, with its debug information in a file beside it
  # for addr2line, the manual page, README and LICENSE (cmake/archive.cmake).
  # Named by the build's machine as its Debian package is, by its Debian
  # architecture (amd64, arm64, armel, armhf, ...), so that a cross build
  # names its own.
  if(HANOI_STATIC)
    set(archive hanoi-${PROJECT_VERSION}-linux-${HANOI_DEBIAN_ARCHITECTURE})
    add_custom_command(
      OUTPUT ${archive}.tar.gz
      BYPRODUCTS SHA256SUMS
      COMMAND ${CMAKE_COMMAND} -DNAME=${archive} -DPROGRAM=$<TARGET_FILE:hanoi>
              -DMANUAL=${CMAKE_CURRENT_BINARY_DIR}/hanoi.1 -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}
              -DOBJCOPY=${CMAKE_OBJCOPY} -DSTRIP=${CMAKE_STRIP}
              -DCPACK_HANOI_SOURCE_DATE_EPOCH=${CPACK_HANOI_SOURCE_DATE_EPOCH}
              -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/archive.cmake
      DEPENDS hanoi ${CMAKE_CURRENT_BINARY_DIR}/hanoi.1 README.md LICENSE cmake/archive.cmake
              cmake/source_date.cmake cmake/sha256sums.cmake
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      VERBATIM)
    add_custom_target(archive DEPENDS ${archive}.tar.gz)
    set(CPACK_HANOI_ARCHIVE ${archive}.tar.gz)
  endif()

  install(PROGRAMS ${debian}/hanoi DESTINATION bin COMPONENT deb EXCLUDE_FROM_ALL)
  install(FILES ${debian}/hanoi.1.gz DESTINATION share/man/man1 COMPONENT deb EXCLUDE_FROM_ALL)
  install(FILES ${debian}/copyright ${debian}/changelog.gz
          DESTINATION share/doc/hanoi COMPONENT deb EXCLUDE_FROM_ALL)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(CPACK_GENERATOR ZIP)
  set(CPACK_COMPONENTS_ALL zip)
  set(CPACK_SYSTEM_NAME win64)
  # A packaged command carries no debug information; the error report
  # needs none (it reads the unwind tables, which stay).
  set(CPACK_STRIP_FILES ON)
  # The zip's entries carry no owner (cmake/drop_zip_owners.cmake).
  find_package(Python3 COMPONENTS Interpreter)
  set(CPACK_HANOI_PYTHON "${Python3_EXECUTABLE}")
  set(CPACK_HANOI_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/drop_zip_owners.cmake)
  install(TARGETS hanoi RUNTIME DESTINATION . COMPONENT zip EXCLUDE_FROM_ALL)
  install(FILES README.md DESTINATION . RENAME README COMPONENT zip EXCLUDE_FROM_ALL)
  install(FILES LICENSE DESTINATION . COMPONENT zip EXCLUDE_FROM_ALL)
endif()
list(APPEND CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/sha256sums.cmake)

include(CPack)
