# armhf Linux, with Debian's g++-arm-linux-gnueabihf (linux-cross.cmake).
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(HANOI_CROSS_TRIPLET arm-linux-gnueabihf)
set(HANOI_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
