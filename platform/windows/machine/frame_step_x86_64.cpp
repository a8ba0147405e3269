#define _WIN32_WINNT 0x0602  // for the thread's stack limits
#include <cstdint>

#include "platform/frame_step.h"
#include "platform/windows/start_process.h"
#include "platform/windows/windows_system.h"

// The registers of the frame the walk is at.
static CONTEXT Cursor;

// Only this thread's stack is read: anything else ends the walk.
static bool OnThisStack(DWORD64 address) {
  ULONG_PTR low = 0, high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  return address >= low && address < high;
}

// The general registers by the number the unwind data gives them.
static constexpr DWORD64 CONTEXT::*GeneralRegisters[16] = {
    &CONTEXT::Rax, &CONTEXT::Rcx, &CONTEXT::Rdx, &CONTEXT::Rbx,
    &CONTEXT::Rsp, &CONTEXT::Rbp, &CONTEXT::Rsi, &CONTEXT::Rdi,
    &CONTEXT::R8,  &CONTEXT::R9,  &CONTEXT::R10, &CONTEXT::R11,
    &CONTEXT::R12, &CONTEXT::R13, &CONTEXT::R14, &CONTEXT::R15};

// A routine whose unwind data names a frame register is unwound through
// it: it must point into this stack, at or above the stack pointer, or the
// unwinder would read anywhere (and a fault there could not even be
// dispatched, over a stack whose records are broken).
static bool FrameRegisterSound(DWORD64 base, const RUNTIME_FUNCTION *entry) {
  const uint8_t *unwindInfo = reinterpret_cast<const uint8_t *>(base + entry->UnwindData);
  const unsigned frameRegister = unwindInfo[3] & 0x0F;  // 0: none
  if (frameRegister == 0) return true;
  const DWORD64 value = Cursor.*GeneralRegisters[frameRegister];
  return OnThisStack(value) && value >= Cursor.Rsp;
}

static const void *RoutineHolding(DWORD64 address) {
  DWORD64 base = 0;
  const RUNTIME_FUNCTION *entry = RtlLookupFunctionEntry(address, &base, nullptr);
  return entry ? reinterpret_cast<const void *>(base + entry->BeginAddress) : nullptr;
}

CallerStep StepToCaller(const void *frame) {
  if (reinterpret_cast<DWORD64>(frame) != Cursor.Rsp || !OnThisStack(Cursor.Rsp))
    return {nullptr, nullptr};
  DWORD64 base = 0;
  RUNTIME_FUNCTION *entry = RtlLookupFunctionEntry(Cursor.Rip, &base, nullptr);
  if (entry) {
    if (!FrameRegisterSound(base, entry)) return {nullptr, nullptr};
    void *handlerData = nullptr;
    DWORD64 established = 0;
    RtlVirtualUnwind(UNW_FLAG_NHANDLER, base, Cursor.Rip, entry, &Cursor, &handlerData,
                     &established, nullptr);
  } else {
    // A routine without unwind data keeps only its return address.
    Cursor.Rip = *reinterpret_cast<const DWORD64 *>(Cursor.Rsp);
    Cursor.Rsp += 8;
  }
  void *returnAddress = reinterpret_cast<void *>(Cursor.Rip);
  const bool last = !OnThisStack(Cursor.Rsp) ||
                    RoutineHolding(Cursor.Rip) == reinterpret_cast<const void *>(&EnterMainProgram);
  return {last ? nullptr : reinterpret_cast<void *>(Cursor.Rsp), returnAddress};
}

void *ThisRoutinesFrame() {
  RtlCaptureContext(&Cursor);  // this routine's own registers
  return StepToCaller(reinterpret_cast<void *>(Cursor.Rsp)).Caller;
}

void *BeginWalkAtContext(const void *context) {
  Cursor = *static_cast<const CONTEXT *>(context);
  return reinterpret_cast<void *>(Cursor.Rsp);
}
