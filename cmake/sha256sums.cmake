# Run by cpack after it made the packages (CPACK_POST_BUILD_SCRIPTS, the
# last), and by cmake/archive.cmake: each package's line in SHA256SUMS in
# its output folder, CPACK_PACKAGE_DIRECTORY, in sha256sum's format, so
# that users can check what they downloaded against a build of their own
# (sha256sum -c SHA256SUMS). The lines of other files still there stay: a
# static build's folder holds its release archive and may hold its Debian
# packages.
set(list "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS")
set(names "")
set(lines "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(SHA256 "${package}" sum)
  get_filename_component(name "${package}" NAME)
  list(APPEND names "${name}")
  list(APPEND lines "${sum}  ${name}")
endforeach()
if(EXISTS "${list}")
  file(STRINGS "${list}" old)
  foreach(line IN LISTS old)
    string(REGEX REPLACE "^[0-9a-f]*  " "" name "${line}")
    if(NOT name IN_LIST names AND EXISTS "${CPACK_PACKAGE_DIRECTORY}/${name}")
      list(APPEND lines "${line}")
    endif()
  endforeach()
endif()
list(SORT lines)
list(JOIN lines "\n" sums)
file(WRITE "${list}" "${sums}\n")
