/*
 * Checks the cursor calls from bit planes to display, mostly against a recording host that stands
 * in for the real cursor service. The fixture installs that host and clears the current cursor, so
 * each of its tests starts from a known state; the tests then create or load a cursor, make it
 * current and read from the host what was made, shown, hidden or released. The plane conversion is
 * tested alone, missing arguments in death tests, and the last test runs the same calls on SDL.
 * Cursors are process-wide state, so tests must put back what they change.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "Cursor/CCursor.h"
#include "Cursor/Tesmora_cursor.h"

using namespace Halvorn;

namespace {

// Records what the layer asks of the host's cursor service.
class RecordingCursorHost : public ICursorHost {
 public:
  // The planes are copied, so a test can inspect them after the caller's buffers are gone.
  struct Bitmap {
    std::vector<uint8_t> data, mask;
    int width, height, hotX, hotY;
  };
  HostCursorRef CreateBitmapCursor(const uint8_t* inData, const uint8_t* inMask, int inWidth, int inHeight,
                                   int inHotX, int inHotY) override {
    // One bit per pixel: 32 x 32 takes 32 / 8 * 32 = 128 bytes in each plane.
    const size_t size = static_cast<size_t>(inWidth / 8 * inHeight);
    bitmaps.push_back({{inData, inData + size}, {inMask, inMask + size}, inWidth, inHeight, inHotX, inHotY});
    return Make();
  }
  HostCursorRef CreateSystemCursor(int32_t inNumber) override {
    systemCursors.push_back(inNumber);
    return Make();
  }
  void ReleaseCursor(HostCursorRef inCursor) override { released.push_back(inCursor); }
  void ShowCursor(HostCursorRef inCursor) override {
    // Null means the arrow, and the log tells the two apart. Showing also makes the cursor
    // visible, which ResetToArrow does not.
    shown = inCursor;
    visible = true;
    log += inCursor ? "show;" : "arrow+show;";
  }
  void ResetToArrow() override {
    shown = nullptr;
    log += "arrow;";
  }
  void HideCursor() override {
    visible = false;
    log += "hide;";
  }

  // Handles are only distinct non-null addresses, with nothing behind them. They repeat after 16,
  // so a test that compares handles must make fewer.
  HostCursorRef Make() { return reinterpret_cast<HostCursorRef>(&tokens[count++ % 16]); }

  std::vector<Bitmap> bitmaps;
  std::vector<int32_t> systemCursors;
  std::vector<HostCursorRef> released;
  HostCursorRef shown = nullptr;
  bool visible = true;
  std::string log;
  char tokens[16] = {};
  int count = 0;
};

class Cursors : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCursorHost(&host);
    // Done once the host is installed, so that the host records the call; the log is then cleared
    // of it.
    previous = __SetCursor(nullptr);
    host.log.clear();
  }
  void TearDown() override {
    // Restored while the recording host is still in place. The host is a member of the fixture, so
    // it must be unhooked before it is destroyed.
    __SetCursor(previous);
    SetCursorHost(nullptr);
  }
  RecordingCursorHost host;
  HCURSOR previous = nullptr;
};

TEST(CursorPlanes, WinPlanesBecomeMaskAndData) {
  // One byte per pixel kind: transparent (AND 1, XOR 0), black (0, 0), white (0, 1), inverted (1, 1).
  const uint8_t andPlane[4] = {0xFF, 0x00, 0x00, 0xFF};
  const uint8_t xorPlane[4] = {0x00, 0x00, 0xFF, 0xFF};
  uint8_t data[4], mask[4];
  // A count of 1 covers all four bytes.
  ConvertCursorPlanes(andPlane, xorPlane, 1, data, mask);
  // The mask is the inverted AND plane, and the data is the inverse of AND xor XOR: white has 0x00
  // and 0xFF, so mask 0xFF and data 0x00.
  const uint8_t expectedMask[4] = {0x00, 0xFF, 0xFF, 0x00};
  const uint8_t expectedData[4] = {0x00, 0xFF, 0x00, 0xFF};
  EXPECT_EQ(0, std::memcmp(mask, expectedMask, 4));
  EXPECT_EQ(0, std::memcmp(data, expectedData, 4));
  // A missing plane counts as zeros.
  ConvertCursorPlanes(nullptr, xorPlane, 1, data, mask);
  // With AND taken as zero, the first mask byte turns from 0x00 to 0xFF and the third pixel kind
  // stays white.
  EXPECT_EQ(mask[0], 0xFF);
  EXPECT_EQ(data[2], 0x00);
}

TEST_F(Cursors, CreateCursorKeepsPlanesAndHotSpot) {
  uint8_t andPlane[128], xorPlane[128];
  // Every byte differs from its neighbours, so a shifted or swapped plane would show.
  for (int i = 0; i < 128; ++i) {
    andPlane[i] = static_cast<uint8_t>(i);
    xorPlane[i] = static_cast<uint8_t>(255 - i);
  }
  // Kept to prove that CreateCursor leaves the caller's planes as they were.
  const std::vector<uint8_t> andCopy(andPlane, andPlane + 128), xorCopy(xorPlane, xorPlane + 128);
  HCURSOR cursor = CreateCursor(nullptr, 11, 4, 32, 32, andPlane, xorPlane);
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(andPlane, andPlane + 128), andCopy);
  EXPECT_EQ(std::vector<uint8_t>(xorPlane, xorPlane + 128), xorCopy);
  // The handle is the address of the CCursor itself.
  auto* object = reinterpret_cast<CCursor*>(cursor);
  EXPECT_TRUE(object->IsNamed());
  EXPECT_EQ(object->GetResourceID(), 0u);
  EXPECT_EQ(std::string(object->GetName()).rfind("0x", 0), 0u);

  EXPECT_EQ(__SetCursor(cursor), nullptr);
  ASSERT_EQ(host.bitmaps.size(), 1u);
  EXPECT_EQ(host.bitmaps[0].hotX, 11);
  EXPECT_EQ(host.bitmaps[0].hotY, 4);
  EXPECT_EQ(host.bitmaps[0].width, 32);
  EXPECT_EQ(host.bitmaps[0].height, 32);
  // The cast is needed because ~5 is the int -6; as a byte it is 0xFA, the inverse of AND byte 5.
  EXPECT_EQ(host.bitmaps[0].mask[5], static_cast<uint8_t>(~5));
  EXPECT_NE(host.shown, nullptr);
  EXPECT_TRUE(host.visible);

  // Destroying the current cursor resets to the arrow and leaves no current cursor.
  EXPECT_EQ(DestroyCursor(cursor), 1);
  EXPECT_EQ(host.shown, nullptr);
  EXPECT_EQ(host.released.size(), 1u);
  // Returns the cursor that was current: null shows that the destroyed one is no longer
  // remembered.
  EXPECT_EQ(__SetCursor(nullptr), nullptr);
  EXPECT_EQ(DestroyCursor(nullptr), 0);
  EXPECT_EQ(CreateCursor(nullptr, 0, 0, 32, 0, andPlane, nullptr), nullptr);
}

TEST_F(Cursors, SystemCursorsByIdentifier) {
  // A hostCursor of 0 means that no system cursor may be asked for and the arrow is shown, which
  // includes an identifier that names no known shape.
  struct Case {
    LPCSTR identifier;
    int32_t hostCursor;
  } cases[] = {
      {IDC_IBEAM, kHostCursorIBeam},
      {IDC_WAIT, kHostCursorWatch},
      {IDC_APPSTARTING, kHostCursorWatch},
      {IDC_CROSS, kHostCursorCross},
      {IDC_SIZENWSE, kHostCursorPlus},
      {IDC_SIZEALL, kHostCursorPlus},
      {IDC_ARROW, 0},
      {IDC_NO, 0},
      {MAKEINTRESOURCEA(5000), 0},
  };
  for (const Case& c : cases) {
    // One host serves all rows, so its records are emptied for each.
    host.log.clear();
    host.systemCursors.clear();
    HCURSOR cursor = LoadCursorA(nullptr, c.identifier);
    EXPECT_EQ(host.log, "arrow;");  // every load resets the display to the arrow at once
    EXPECT_EQ(__SetCursor(cursor), nullptr);
    if (c.hostCursor) {
      EXPECT_EQ(host.systemCursors, std::vector<int32_t>{c.hostCursor});
      EXPECT_NE(host.shown, nullptr);
    } else {
      EXPECT_TRUE(host.systemCursors.empty());
      EXPECT_EQ(host.shown, nullptr);  // the arrow
    }
    // Takes the cursor out of use before it is destroyed, which also makes the null check of the
    // next row hold.
    EXPECT_EQ(__SetCursor(nullptr), cursor);
    DestroyCursor(cursor);
  }
}

TEST_F(Cursors, SetCursorHidesReturnsPreviousAndIgnoresTheCurrentOne) {
  HCURSOR k = LoadCursorA(nullptr, IDC_IBEAM);
  EXPECT_EQ(__SetCursor(k), nullptr);
  EXPECT_EQ(GetCursor(), k);
  // Cleared so that the empty log below speaks for the repeated call alone: setting the current
  // cursor again must not reach the host.
  host.log.clear();
  EXPECT_EQ(__SetCursor(k), k);
  EXPECT_EQ(host.log, "");
  EXPECT_EQ(__SetCursor(nullptr), k);
  EXPECT_FALSE(host.visible);
  EXPECT_EQ(__SetCursor(k), nullptr);
  EXPECT_TRUE(host.visible);
  EXPECT_EQ(host.systemCursors.size(), 1u);  // the host cursor is made once
  __SetCursor(nullptr);
  DestroyCursor(k);
}

TEST(CursorDeathTest, MissingArgumentsStop) {
  // The call runs in a child process that must die, with a message on stderr matching the text.
  // googletest runs suites named DeathTest before the others.
  EXPECT_DEATH(CreateCursor(nullptr, 0, 0, 32, 32, nullptr, nullptr), "pvANDPlane !=NULL");
  EXPECT_DEATH(LoadCursorA(nullptr, nullptr), "lpCursorName !=NULL");
}

// The SDL host on the dummy driver: cursors made from planes and system shapes can be shown and hidden.
TEST(CursorSDL, ShowsOnTheDummyDriver) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  uint8_t andPlane[128] = {}, xorPlane[128] = {};
  HCURSOR made = CreateCursor(nullptr, 1, 1, 32, 32, andPlane, xorPlane);
  HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  // Keeps whatever was current before, to be put back at the end.
  HCURSOR before = __SetCursor(made);
  EXPECT_EQ(__SetCursor(wait), made);
  EXPECT_EQ(__SetCursor(nullptr), wait);
  // SDL_QUERY reports the state without changing it.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // The order matters: neither cursor may be current when destroyed, and both must go while SDL's
  // video part is still running.
  __SetCursor(before);
  DestroyCursor(made);
  DestroyCursor(wait);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
