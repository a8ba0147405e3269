/*
 * The five standard streams' storage; SysInitStdIO fills each through OpenStdIO.
 */
#include "textio/textrec.h"

TextRec Input, Output, ErrOutput, StdOut, StdErr;
