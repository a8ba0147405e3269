# What 32-bit ARM needs beyond its row of the machine table, armhf and
# armel alike: file offsets and times of 64 bits, as on the 64-bit
# machines; and the library's division by zero made a fault
# (divide_by_zero.cpp), whose routines every program takes from the
# run-time, before the library's are looked for.
add_compile_definitions(_FILE_OFFSET_BITS=64 _TIME_BITS=64)
set(HANOI_MACHINE_SOURCES ${HANOI_MACHINE_FOLDER}/divide_by_zero.cpp)
add_link_options(-Wl,--undefined=__aeabi_idiv0,--undefined=__aeabi_ldiv0)
