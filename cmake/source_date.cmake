# The time every package and release archive carries: SOURCE_DATE_EPOCH
# where the environment sets it, else the sources' own,
# CPACK_HANOI_SOURCE_DATE_EPOCH (cmake/packaging.cmake), so that the same
# sources give the same bytes whenever they are built. cpack runs this
# before it packs (CPACK_PROJECT_CONFIG_FILE): its generators and dpkg-deb
# read the environment's. cmake/archive.cmake includes it.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_HANOI_SOURCE_DATE_EPOCH})
endif()
# A zip holds local times: UTC's, wherever it is made.
set(ENV{TZ} UTC0)
