# Run by cpack after it made the packages (CPACK_POST_BUILD_SCRIPTS): each
# Debian package made again with dpkg-deb, from its own files with modes
# that are the package's, not the builder's. CPack takes modes from the
# files on disk: the ar headers of its .deb record the umask's (664 under
# 002), its data.tar the staging folders' (775). dpkg-deb writes fixed ar
# headers, root as every owner, and times no later than SOURCE_DATE_EPOCH
# (cmake/source_date.cmake).
#
# The debug-symbols package also needs mending, from CPack 3.25 to 3.31.6
# (Debian 13's, the newest tried): CPack's lists its file in md5sums by the
# staging folder's absolute path, leaves the file executable, and has no
# documentation folder.
set(debs "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(dir "${package}" DIRECTORY)
  file(GLOB ddebs "${dir}/*-dbgsym_*.ddeb")
  list(APPEND debs "${package}" ${ddebs})
endforeach()
list(FILTER debs INCLUDE REGEX "\\.d?deb$")
list(REMOVE_DUPLICATES debs)
foreach(deb IN LISTS debs)
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  if(deb MATCHES "\\.ddeb$")
    # The debug files are data, as dh_strip leaves them.
    file(GLOB_RECURSE debug_files RELATIVE "${tree}" "${tree}/usr/lib/debug/*")
    set(sums "")
    foreach(path IN LISTS debug_files)
      file(CHMOD "${tree}/${path}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
      file(MD5 "${tree}/${path}" sum)
      string(APPEND sums "${sum}  ${path}\n")
    endforeach()
    file(WRITE "${tree}/DEBIAN/md5sums" "${sums}")
    # Its copyright and changelog are the program's: the documentation
    # folder is a link to the one of the package it depends on.
    string(REGEX REPLACE "^.*/([^/_]+)-dbgsym_[^/]*$" "\\1" name "${deb}")
    file(MAKE_DIRECTORY "${tree}/usr/share/doc")
    file(CREATE_LINK "${name}" "${tree}/usr/share/doc/${name}-dbgsym" SYMBOLIC)
  endif()
  # Every folder and file as its owner has it, readable by all and
  # written by the owner alone: 755 or 644, whatever the umask made.
  execute_process(COMMAND chmod -R u+rw,go=u,go-w "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build "${tree}" "${deb}"
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
