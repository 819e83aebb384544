// The map's Init: which opening is the new adventure's intro, the one that waits for the playfield's click.
#include "Corvane/Map/MapScreen.h"

#include <gtest/gtest.h>

namespace {

TEST(MapScreenTest, OnlyTheNewAdventuresIntroWaitsForTheIntroClick) {
  struct Case {
    const char* mName;
    bool mUnlock;
    int mZone;
    int mLevel;
    bool mFromMenu;
    bool mIntro;
  };
  const Case kCases[] = {
      {"first level from the playfield", false, 1, 1, false, true},
      {"first level from the menu", false, 1, 1, true, false},
      {"second level", false, 1, 2, false, false},
      {"first level of zone 2", false, 2, 1, false, false},
      {"unlock", true, 1, 1, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mName);
    Fayn::MapScreen aMap;
    // A previous opening that was still waiting does not carry over.
    aMap.mWaitingForIntroClick = true;
    aMap.Init(c.mUnlock, c.mZone, c.mLevel, false, c.mFromMenu);
    EXPECT_EQ(aMap.mIntro, c.mIntro);
    EXPECT_EQ(aMap.mWaitingForIntroClick, c.mIntro);
  }
}

}  // namespace
