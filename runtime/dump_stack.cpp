// Kept whole: the walk and its way out share the static escape and in-progress flag below.
#include <csignal>
#include <cstdint>

#include "platform/compiler.h"
#include "platform/frame_step.h"
#include "runtime/errors.h"
#include "runtime/report.h"
#include "textio/output.h"

static WalkEscape Escape;
static volatile sig_atomic_t Walking;

bool FrameWalkInProgress() { return Walking != 0; }
void AbandonFrameWalk() { TakeWalkEscape(Escape); }

// Each frame's line is written before the limits are tested, so the
// outermost frame (which has no caller) still gets its line. Frames must
// lie ever higher up the stack, which also ends a looping chain. The
// frames are other routines' and may be anything: the address checker is
// not asked about them (READS_ANY_FRAME).
READS_ANY_FRAME static void WalkFrames(TextRec &t, const void *frame, bool device) {
  for (int32_t count = 0;;) {
    const CallerStep step = StepToCaller(frame);
    if (!step.ReturnAddress) return;
    WriteString(t, View(SysBackTraceStr(step.ReturnAddress)));
    WriteLineEnd(t);
    if (!step.Caller) return;
    ++count;
    if ((count >= MaxFrameDump && device) || count >= MaxFrameDumpFile) return;
    if (reinterpret_cast<uintptr_t>(step.Caller) <= reinterpret_cast<uintptr_t>(frame)) return;
    frame = step.Caller;
  }
}

// A fault during the walk ends the walk, not the run: the walk sets its
// escape first; the fault reaches the fault filter as any other would
// (each system's fault path lets a fault inside the filter through), and
// HandleErrorAddrFrame, finding the walk in progress, takes the escape
// back here. The lines written so far stay, and the report goes on.
void dump_stack(TextRec &t, void *frame) {
  if (!frame) return;
  const bool device = Do_IsDevice(t.Handle);
  if (SetWalkEscape(Escape) == 0) {
    Walking = 1;
    WalkFrames(t, frame, device);
  }
  Walking = 0;
}
