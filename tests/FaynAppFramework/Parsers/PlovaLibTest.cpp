/*
 * Checks the support layer: memory and error calls routed through a replaceable client, bounded
 * text formatting, and the growing array. The current client is global state, so tests that
 * exchange it put the former one back or do so in a child process. Fatal errors are observed as
 * text through PLOVA_FATAL_TEXT, which yields "(no error)" when nothing was raised.
 */
#include "FaynAppFramework/Parsers/Plova/PlovaLibMain.h"

#include "PlovaTestClient.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace PLOVA;

namespace {

// LIB_Va takes a va_list, so this wrapper supplies one and passes on the pointer it returns.
char* FormatInto(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  char* text = LIB_Va(format, buffer, size, args);
  va_end(args);
  return text;
}

}  // namespace

TEST(PlovaLib, BlocksGoBackToTheClientThatAllocatedThem) {
  PlovaThrowingClient first;
  PlovaThrowingClient second;
  ILibClient* original = LIB_SetClient(&first);
  void* block = LIB_ClientMalloc(24);
  EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t));
  // The pattern lets the check after the reallocation see that the contents moved along, up to the
  // last byte, 23.
  std::memset(block, 0x5A, 24);

  // From here on second is current, but the block came from first, so the reallocation and the
  // release must both reach first.
  EXPECT_EQ(&first, LIB_SetClient(&second));
  block = LIB_ClientRealloc(block, 4096);
  EXPECT_EQ(0x5A, static_cast<unsigned char*>(block)[23]);
  LIB_ClientFree(block);
  // Freeing null is allowed and reaches no client: the count of frees stays at 1.
  LIB_ClientFree(nullptr);
  EXPECT_EQ(1, first.mMallocs);
  EXPECT_EQ(1, first.mReallocs);
  EXPECT_EQ(1, first.mFrees);
  EXPECT_EQ(0, second.mMallocs + second.mReallocs + second.mFrees);

  // Null makes the default client current again and hands back the one that was.
  EXPECT_EQ(&second, LIB_SetClient(nullptr));
  EXPECT_EQ(LIB_GetDefaultClient(), LIB_GetClient());
  EXPECT_EQ(LIB_GetDefaultClient(), LIB_SetClient(original));
}

TEST(PlovaLib, ErrorsReachTheCurrentClientFormatted) {
  PlovaClientScope scope;
  EXPECT_EQ("limit 7 of \"x\"", PLOVA_FATAL_TEXT(LIB_Errorf("limit %d of \"%s\"", 7, "x")));
  EXPECT_FLOAT_EQ(1.04f, LIB_GetVersion());
}

TEST(PlovaLib, FormattingStaysInsideItsBuffer) {
  char small[8];
  std::memset(small, 'Z', sizeof(small));
  // A size of 6 leaves room for five characters and the terminator, so byte 6 must keep its Z.
  EXPECT_EQ(small, FormatInto(small, 6, "%s", "abcdefghij"));
  EXPECT_STREQ("abcde", small);
  EXPECT_EQ('Z', small[6]);

  EXPECT_EQ(nullptr, FormatInto(small, sizeof(small), nullptr));
  // Without a buffer, LIB_Va returns storage of its own.
  char* shared = FormatInto(nullptr, 0, "%d-%s", 42, "x");
  ASSERT_NE(nullptr, shared);
  EXPECT_STREQ("42-x", shared);

  char last[4];
  LIB_CopyText(last, sizeof(last), "overlong");
  EXPECT_STREQ("ove", last);
}

TEST(PlovaLib, ArraysGrowByAQuarterPlus32) {
  PlovaClientScope scope;
  TDatArray<int> empty;
  EXPECT_EQ(0, empty.AddItem(5));
  // The new count, a quarter of it rounded down, and 32 more: 1 + 0 + 32 = 33 here, and 101 + 25 +
  // 32 = 158 for the array below.
  EXPECT_EQ(33, empty.mCapacity);
  EXPECT_EQ(5, empty[0]);

  TDatArray<int> full(100);
  EXPECT_EQ(100, full.mCapacity);
  EXPECT_EQ(0, full[99]);  // constructed elements start zeroed
  // Add returns the index of the first new element, which equals the old count.
  EXPECT_EQ(100, full.Add(1));
  EXPECT_EQ(158, full.mCapacity);
  EXPECT_EQ(101, full.GetCount());
  EXPECT_EQ(0, full[100]);

  for (int i = 0; i < 101; ++i) full[i] = i;
  // Elements 10 to 14 go and the rest move down by five, so index 10 holds 15 and index 95 holds
  // 100.
  full.Remove(10, 5);
  EXPECT_EQ(96, full.GetCount());
  EXPECT_EQ(15, full[10]);
  EXPECT_EQ(100, full[95]);
  full.Shrink();
  EXPECT_EQ(96, full.mCapacity);
  EXPECT_EQ(100, full[95]);
  full.RemoveAll();
  EXPECT_EQ(0, full.GetCount());
  EXPECT_EQ(nullptr, full.mData);
}

TEST(PlovaLib, ArrayMisuseIsFatal) {
  PlovaClientScope scope;
  TDatArray<int> array(3);
  EXPECT_EQ("TDatArray: Index 3 out of range (3)", PLOVA_FATAL_TEXT(array[3]));
  EXPECT_EQ("CDatArray::Remove: Range 2+2 out of bounds (3)", PLOVA_FATAL_TEXT(array.Remove(2, 2)));
  // Removing nothing at the very end is legal, since 3 + 0 does not exceed the count.
  EXPECT_EQ("(no error)", PLOVA_FATAL_TEXT(array.Remove(3, 0)));
}

TEST(PlovaLibDeathTest, DefaultClientReportsAndExits) {
  // In this style the child process runs the test binary anew, so neither the client change nor
  // the exit touches the other tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        LIB_SetClient(nullptr);
        LIB_Errorf("Too many %s", "things");
      },
      testing::ExitedWithCode(1), "PLOVA Error: Too many things");
}
