/*
 * Checks the decimal text of both Int_Str overloads, limits included, and that numbers written one
 * after another follow each other with no separator.
 */
#include <string>

#include "scripted_platform.h"
#include "textio/output.h"

// Numbers as decimal text.

using WriteNumber_ = ScriptedTest;

TEST_F(WriteNumber_, NumbersAsDecimalText) {
  const struct {
    int32_t value;
    const char *text;
  } signedCases[] = {{0, "0"},       {7, "7"},           {-32768, "-32768"},
                     {32767, "32767"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
  for (const auto &c : signedCases) EXPECT_EQ(View(Int_Str(c.value)), c.text);
  // The u suffix picks the uint32_t overload, so these bits read as 4294967295, not -1.
  EXPECT_EQ(View(Int_Str(4294967295u)), "4294967295");
  EXPECT_EQ(View(Int_Str(0u)), "0");
  Open(T, fmOutput);
  WriteInteger(T, -5);
  WriteUnsigned(T, 4294967295u);
  Flush(T);
  EXPECT_EQ(Written(), "-54294967295");
}
