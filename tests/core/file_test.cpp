#include "core/file.h"

#include <gtest/gtest.h>

#include <climits>
#include <new>

#include "sandbox/common/allocation_faults.h"
#include "tests/support/temp_folder.h"

namespace vendrel {
namespace {

TEST(File, WritesAndReadsBackUnderANameOutsideAscii) {
  const TempFolder folder;
  const std::string path = folder.Path("żółć 中.bin");
  CQMData written;
  written.Allocate(100000);
  for (int i = 0; i < written.GetSize(); ++i) written.GetData()[i] = static_cast<char>(i % 251);

  CQMFile file;
  ASSERT_EQ(file.Open(path, "wb"), 0);
  EXPECT_EQ(file.WriteAll(written), 0);
  EXPECT_TRUE(std::filesystem::exists(std::u8string(path.begin(), path.end())));

  ASSERT_EQ(file.Open(path, "rb"), 0);
  CQMData read;
  EXPECT_EQ(file.ReadAll(read, 10), 0);
  EXPECT_EQ(read.View(), written.View().substr(0, 10));
  EXPECT_EQ(file.ReadAll(read), 0);
  EXPECT_TRUE(read.View() == written.View().substr(10));
  EXPECT_EQ(file.ReadAll(read), 0);
  EXPECT_EQ(read.GetSize(), 0);

  EXPECT_EQ(file.Seek(-60, SeekOrigin::End), 0);
  EXPECT_FALSE(file.IsEof());
  EXPECT_EQ(file.ReadAll(read, 100), -1);
  EXPECT_TRUE(file.IsEof());
  EXPECT_EQ(file.WriteAll(written), -1);
}

TEST(File, AFailedOpenLeavesItClosed) {
  const TempFolder folder;
  CQMFile file;
  ASSERT_EQ(file.Open(folder.Path("first"), "wb"), 0);
  EXPECT_EQ(file.Open(folder.Path("missing"), "rb"), 1);
  EXPECT_EQ(file.Write("x", 1), -1);
  EXPECT_EQ(file.Open(folder.Path(), "rb"), 1);

  CQMData kept;
  kept.Allocate(3);
  EXPECT_EQ(file.ReadAll(kept), -1);
  EXPECT_EQ(kept.GetSize(), 3);
}

// Memory that runs out for the block of a whole read is no unreadable file: the read ends as the allocation did, and
// the file stays where it was.
TEST(File, ReadingAllEndsAsTheAllocationOfItsBlockDoes) {
  if (!sandbox::CanSeeModuleAllocations()) GTEST_SKIP() << "this program cannot fail an allocation";
  const TempFolder folder;
  CQMFile file;
  ASSERT_EQ(file.Open(folder.Path("template"), "wb"), 0);
  ASSERT_EQ(file.Write("<p>", 3), 3);
  ASSERT_EQ(file.Open(folder.Path("template"), "rb"), 0);

  CQMData read;
  sandbox::FailAllocationOfThisThread(1);
  EXPECT_THROW(file.ReadAll(read), std::bad_alloc);
  sandbox::FailAllocationOfThisThread(0);
  EXPECT_EQ(read.GetSize(), 0);
  EXPECT_EQ(file.ReadAll(read), 0);
  EXPECT_EQ(read.View(), "<p>");
}

#ifdef __linux__
TEST(File, ReportsAFullDisk) {
  CQMFile file;
  ASSERT_EQ(file.Open("/dev/full", "wb"), 0);
  CQMData data;
  data.Allocate(1);
  *data.GetData() = 'x';
  EXPECT_EQ(file.WriteAll(data), -1);
}
#endif

TEST(MemoryFile, StaysInsideItsBlock) {
  std::string block = "0123456789";
  CQMMemoryFile file(block.data(), 10);
  char buffer[16] = {};
  EXPECT_EQ(file.Read(buffer, 4), 4);
  EXPECT_EQ(file.Read(buffer, 10), 6);
  EXPECT_STREQ(buffer, "456789");
  EXPECT_TRUE(file.IsEof());

  using enum SeekOrigin;
  const std::tuple<int, SeekOrigin, int> seeks[] = {
      {-3, Current, 7}, {INT_MAX, Current, 10}, {-20, Start, 0}, {5, End, 10}, {-2, End, 8}};
  for (const auto& [offset, origin, position] : seeks) {
    EXPECT_EQ(file.Seek(offset, origin), 0);
    EXPECT_EQ(file.Tell(), position) << offset;
  }
  EXPECT_EQ(file.Seek(0, static_cast<SeekOrigin>(3)), -1);

  EXPECT_EQ(file.Write("abcd", 4), 2);
  EXPECT_EQ(block, "01234567ab");
}

TEST(MemoryFile, RefusesWhatItCannotDo) {
  CQMMemoryFile file("constant", 8);
  EXPECT_EQ(file.Write("x", 1), -1);
  EXPECT_EQ(file.Open("anything", "rb"), -1);

  file.Close();
  char byte = 0;
  EXPECT_EQ(file.Read(&byte, 1), -1);
  EXPECT_EQ(file.Seek(0, SeekOrigin::Start), -1);
  EXPECT_EQ(file.Tell(), -1);
  EXPECT_TRUE(file.IsEof());
}

}  // namespace
}  // namespace vendrel
