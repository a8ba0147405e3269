# Cross-building for another Linux machine, HANOI_CROSS_MACHINE (a name in
# the machine table, cmake/machines.txt; each cross preset sets it), with
# Debian's cross compiler for its triplet. The programs and tests run
# under its emulator (qemu-user), named here because the machine need not
# have it registered to run foreign programs by itself.
include(${CMAKE_CURRENT_LIST_DIR}/machines.cmake)
# CMake's compiler checks read this file again, in projects of their own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HANOI_CROSS_MACHINE)
hanoi_machine(name "${HANOI_CROSS_MACHINE}")
if(NOT HANOI_ROW_NAME OR NOT HANOI_ROW_EMULATOR)
  message(FATAL_ERROR "no machine \"${HANOI_CROSS_MACHINE}\" to cross-build for in ${HANOI_MACHINE_TABLE}")
endif()

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "\\|.*" "" CMAKE_SYSTEM_PROCESSOR "${HANOI_ROW_PROCESSOR}")

set(CMAKE_C_COMPILER ${HANOI_ROW_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${HANOI_ROW_TRIPLET}-g++)
# Its binutils too, by name: CMake would look for them beside the compiler,
# and a build configured before the compiler was there would keep the
# host's in its cache (whose objcopy cannot read the machine's programs).
foreach(tool AR RANLIB NM OBJCOPY OBJDUMP READELF STRIP ADDR2LINE)
  string(TOLOWER ${tool} program)
  set(CMAKE_${tool} ${HANOI_ROW_TRIPLET}-${program})
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR ${HANOI_ROW_EMULATOR})
if(HANOI_ROW_CPU)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -cpu ${HANOI_ROW_CPU})
endif()
list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -L /usr/${HANOI_ROW_TRIPLET})

set(CMAKE_FIND_ROOT_PATH /usr/${HANOI_ROW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
