// Runs the reading fuzz target over its committed corpus, so that every
// build checks the same invariants on those inputs (a failed check aborts).
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// The entry being run, named when a failed check aborts the run.
static char Running[4096];

static void NameTheEntry(int) {
  static const char said[] = "in the corpus entry ";
  (void)!write(2, said, sizeof said - 1);
  (void)!write(2, Running, strlen(Running));
  (void)!write(2, "\n", 1);
}

TEST(ReadFuzzCorpus, EveryInputKeepsTheInvariants) {
  const auto was = signal(SIGABRT, NameTheEntry);
  int inputs = 0;
  for (const auto &entry : std::filesystem::directory_iterator(HANOI_FUZZ_CORPUS)) {
    std::ifstream file(entry.path(), std::ios::binary);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), {});
    snprintf(Running, sizeof Running, "%s", entry.path().filename().string().c_str());
    LLVMFuzzerTestOneInput(data.data(), data.size());
    ++inputs;
  }
  signal(SIGABRT, was);
  EXPECT_GE(inputs, 50);
}
