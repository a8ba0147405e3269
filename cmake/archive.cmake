# Makes the release archive of a static build (the archive target,
# cmake/packaging.cmake), in the build folder:
#
#   NAME.tar.gz, one folder NAME/ holding
#     hanoi        the program, stripped, its debug link naming hanoi.debug
#     hanoi.debug  its debug information, with the same build ID
#     hanoi.1      the manual page
#     README       README.md
#     LICENSE
#
#   and its line in SHA256SUMS beside it (cmake/sha256sums.cmake).
#
# The same sources give the same bytes: owner and order are fixed, and
# every time is the sources' (cmake/source_date.cmake).
cmake_minimum_required(VERSION 3.25)
set(dir archive/${NAME})
file(REMOVE_RECURSE archive)
file(MAKE_DIRECTORY ${dir})
macro(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endmacro()
run(${OBJCOPY} --only-keep-debug ${PROGRAM} ${dir}/hanoi.debug)
run(${STRIP} --remove-section=.comment --remove-section=.note --strip-unneeded
    -o ${dir}/hanoi ${PROGRAM})
# In the folder: the link names the file without its path.
execute_process(COMMAND ${OBJCOPY} --add-gnu-debuglink=hanoi.debug hanoi
                WORKING_DIRECTORY ${dir} COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${MANUAL} ${dir}/hanoi.1)
file(COPY_FILE ${SOURCE}/README.md ${dir}/README)
file(COPY_FILE ${SOURCE}/LICENSE ${dir}/LICENSE)
set(data OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(CHMOD ${dir}/hanoi.debug ${dir}/hanoi.1 ${dir}/README ${dir}/LICENSE FILE_PERMISSIONS ${data})
file(CHMOD ${dir}/hanoi FILE_PERMISSIONS ${data} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
file(CHMOD ${dir} DIRECTORY_PERMISSIONS ${data} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
include(${SOURCE}/cmake/source_date.cmake)
run(tar --sort=name --owner=0 --group=0 --numeric-owner --mtime=@$ENV{SOURCE_DATE_EPOCH}
    -C archive -cf ${NAME}.tar ${NAME})
run(gzip -9nf ${NAME}.tar)
file(REMOVE_RECURSE archive)
set(CPACK_PACKAGE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${NAME}.tar.gz)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
include(${SOURCE}/cmake/sha256sums.cmake)
