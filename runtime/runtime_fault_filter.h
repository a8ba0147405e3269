#pragma once
#include <cstdint>

#include "platform/exit_status.h"
#include "platform/platform.h"
#include "runtime/errors.h"

// The run-time error numbers of processor faults; a processor's bounds
// check is RangeCheckError, as the program's own range check is.
#define FAULT_STATUSES(STATUS)                                                              \
  STATUS(int32_t, DivisionByZeroError, 200)        /* integer or floating-point */             \
  STATUS(int32_t, StackOverflowError, 202)                                                     \
  STATUS(int32_t, FloatOverflowError, 205)                                                     \
  STATUS(int32_t, FloatUnderflowError, 206)        /* or a denormal operand */                 \
  STATUS(int32_t, InvalidFloatOperationError, 207) /* or an inexact result, a stack check */   \
  STATUS(int32_t, IntegerOverflowError, 215)                                                   \
  STATUS(int32_t, AccessViolationError, 216)       /* or an illegal instruction */             \
  STATUS(int32_t, SevereFaultError, 217)           /* Ctrl-C's exit, or any of error severity */ \
  STATUS(int32_t, PrivilegedInstructionError, 218)                                             \
  STATUS(int32_t, OtherFaultError, 255)
FAULT_STATUSES(DEFINE_STATUS)

// The run-time error number a processor fault becomes.
int32_t FaultNumber(uint32_t status);
// Turns a fault into a run-time error on the faulting thread.
void RuntimeFaultFilter(const FaultRecord *fault);
