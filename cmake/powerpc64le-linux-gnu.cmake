# ppc64el Linux, with Debian's g++-powerpc64le-linux-gnu (linux-cross.cmake).
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(HANOI_CROSS_TRIPLET powerpc64le-linux-gnu)
set(HANOI_CROSS_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
