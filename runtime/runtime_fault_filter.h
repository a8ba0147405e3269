#pragma once
#include <cstdint>

#include "platform/platform.h"
#include "runtime/errors.h"

// The run-time error numbers of processor faults; a processor's bounds
// check is RangeCheckError, as the program's own range check is.
constexpr int32_t DivisionByZeroError = 200;         // integer or floating-point
constexpr int32_t StackOverflowError = 202;
constexpr int32_t FloatOverflowError = 205;
constexpr int32_t FloatUnderflowError = 206;         // or a denormal operand
constexpr int32_t InvalidFloatOperationError = 207;  // or an inexact result, a stack check
constexpr int32_t IntegerOverflowError = 215;
constexpr int32_t AccessViolationError = 216;        // or an illegal instruction
constexpr int32_t SevereFaultError = 217;            // Ctrl-C's exit, or any of error severity
constexpr int32_t PrivilegedInstructionError = 218;
constexpr int32_t OtherFaultError = 255;

// The run-time error number a processor fault becomes.
int32_t FaultNumber(uint32_t status);
// Turns a fault into a run-time error on the faulting thread.
void RuntimeFaultFilter(const FaultRecord *fault);
