# Run by cpack after it made the zip (CPACK_POST_BUILD_SCRIPTS): the zip
# again without its entries' owners, so that any builder makes the same
# bytes (drop_zip_owners.py beside this file).
if(NOT CPACK_HANOI_PYTHON)
  message(FATAL_ERROR "the zip is made the same by any builder through Python 3, which CMake did not find")
endif()
execute_process(COMMAND ${CPACK_HANOI_PYTHON} ${CPACK_HANOI_SOURCE_DIR}/cmake/drop_zip_owners.py
                        ${CPACK_PACKAGE_FILES}
                COMMAND_ERROR_IS_FATAL ANY)
