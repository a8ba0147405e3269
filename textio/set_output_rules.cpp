#include "textio/whole_line.h"

// The limit of a line put in whole rests on the line end and the flush
// mode: decided here with them, it never goes stale.
void SetOutputRules(TextRec &t, const LineEndingText &ending, bool flushEachStatement) {
  t.LineEnding = ending;
  t.FlushEachStatement = flushEachStatement;
  t.WholeLineLimit = WholeLineLimitFor(t);
}
