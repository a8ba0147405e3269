# Run by cpack after it made the packages (CPACK_POST_BUILD_SCRIPTS): the
# debug-symbols package as Debian's tools make it. Needed from CPack 3.25
# to 3.31.6 (Debian 13's, the newest tried): their own lists its file in
# md5sums by the staging folder's absolute path, leaves the file
# executable, and has no documentation folder; made again here with
# dpkg-deb, its files and control fields as they were.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(dir "${package}" DIRECTORY)
  file(GLOB ddebs "${dir}/*-dbgsym_*.ddeb")
  foreach(ddeb IN LISTS ddebs)
    set(tree "${ddeb}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb --raw-extract "${ddeb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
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
    string(REGEX REPLACE "^.*/([^/_]+)-dbgsym_[^/]*$" "\\1" name "${ddeb}")
    file(MAKE_DIRECTORY "${tree}/usr/share/doc")
    file(CREATE_LINK "${name}" "${tree}/usr/share/doc/${name}-dbgsym" SYMBOLIC)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build "${tree}" "${ddeb}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
  endforeach()
endforeach()
