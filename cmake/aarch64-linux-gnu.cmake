# arm64 Linux, with Debian's g++-aarch64-linux-gnu (linux-cross.cmake).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(HANOI_CROSS_TRIPLET aarch64-linux-gnu)
set(HANOI_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
