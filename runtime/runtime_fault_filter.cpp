/*
 * Turns a processor fault into a run-time error: FaultNumber maps the fault's status to an error
 * number, and RuntimeFaultFilter passes that number, the fault's address and its frame to
 * HandleErrorAddrFrame, which ends the run.
 */
#include "runtime/runtime_fault_filter.h"

#include "runtime/errors.h"

// Several statuses share one number. An unlisted status whose top two bits are both set (error
// severity) becomes SevereFaultError; any other unlisted one becomes OtherFaultError.
int32_t FaultNumber(uint32_t status) {
  switch (status) {
    case STATUS_INTEGER_DIVIDE_BY_ZERO:
    case STATUS_FLOAT_DIVIDE_BY_ZERO: return DivisionByZeroError;
    case STATUS_ARRAY_BOUNDS_EXCEEDED: return RangeCheckError;
    case STATUS_STACK_OVERFLOW: return StackOverflowError;
    case STATUS_FLOAT_OVERFLOW: return FloatOverflowError;
    case STATUS_FLOAT_DENORMAL_OPERAND:
    case STATUS_FLOAT_UNDERFLOW: return FloatUnderflowError;
    case STATUS_FLOAT_INEXACT_RESULT:
    case STATUS_FLOAT_INVALID_OPERATION:
    case STATUS_FLOAT_STACK_CHECK: return InvalidFloatOperationError;
    case STATUS_INTEGER_OVERFLOW: return IntegerOverflowError;
    case STATUS_ILLEGAL_INSTRUCTION:
    case STATUS_ACCESS_VIOLATION: return AccessViolationError;
    case STATUS_CONTROL_C_EXIT: return SevereFaultError;
    case STATUS_PRIVILEGED_INSTRUCTION: return PrivilegedInstructionError;
    // Error severity, or anything else.
    default: return (status >> 30) == 3 ? SevereFaultError : OtherFaultError;
  }
}

void RuntimeFaultFilter(const FaultRecord *fault) {
  // HandleErrorAddrFrame halts the process, so this filter never returns to its caller.
  HandleErrorAddrFrame(FaultNumber(fault->Status), fault->Address, fault->Frame);
}  // GCOVR_EXCL_LINE: the call above never returns
