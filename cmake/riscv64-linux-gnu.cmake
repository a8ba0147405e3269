# riscv64 Linux, with Debian's g++-riscv64-linux-gnu (linux-cross.cmake).
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(HANOI_CROSS_TRIPLET riscv64-linux-gnu)
set(HANOI_CROSS_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
