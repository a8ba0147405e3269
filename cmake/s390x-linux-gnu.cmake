# s390x Linux, with Debian's g++-s390x-linux-gnu (linux-cross.cmake).
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(HANOI_CROSS_TRIPLET s390x-linux-gnu)
set(HANOI_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
