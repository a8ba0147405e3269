# Cross-building for another Linux machine with Debian's cross compiler
# for HANOI_CROSS_TRIPLET; the programs and tests run under
# HANOI_CROSS_QEMU (qemu-user), named here because the machine need not
# have it registered to run foreign programs by itself. Each machine's
# toolchain file sets the processor and those two, then includes this.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${HANOI_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${HANOI_CROSS_TRIPLET}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR ${HANOI_CROSS_QEMU} -L /usr/${HANOI_CROSS_TRIPLET})

set(CMAKE_FIND_ROOT_PATH /usr/${HANOI_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
