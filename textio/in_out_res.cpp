/*
 * The one definition of the pending I/O result, zero-initialised as a global.
 */
#include "textio/textrec.h"

uint16_t InOutRes;
