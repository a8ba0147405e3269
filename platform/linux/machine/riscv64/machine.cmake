# riscv64's linker relaxes each call and address it can into a shorter
# form, which in the unit tests' one large program, GoogleTest and debug
# information included, takes over a minute a link on 2 cores (0.6 s
# without). The unit tests link unrelaxed; every other program, the
# one shipped among them, keeps the machine's usual link.
set(HANOI_UNIT_TESTS_LINK_OPTIONS -Wl,--no-relax)
