// What an owner gets for the listener operations it does not override.
#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/EditListener.h"

#include <gtest/gtest.h>

namespace {

// Sends listener calls to owners that override little or nothing and checks which override hears
// them and what the defaults answer.
TEST(ListenerDefaultsTest, AnOwnerOverridingTheOneArgumentPressHearsEveryPress) {
  struct Owner : Fayn::ButtonListener {
    std::vector<int> mPresses;
    void ButtonPress(int theId) override { mPresses.push_back(theId); }
  } anOwner;
  // Owner's one-argument ButtonPress hides the two-argument overload, so the call has to go
  // through the base pointer.
  Fayn::ButtonListener* aListener = &anOwner;
  for (int aCount : {1, 2, -1, 3}) aListener->ButtonPress(7, aCount);
  EXPECT_EQ(anOwner.mPresses, (std::vector<int>{7, 7, 7, 7}));
}

TEST(ListenerDefaultsTest, AnEditListenerThatOverridesNothingAcceptsEverything) {
  struct Owner : Fayn::EditListener {
  } anOwner;
  EXPECT_TRUE(anOwner.AllowKey(1, Fayn::KEYCODE_ESCAPE));
  EXPECT_TRUE(anOwner.AllowChar(1, L'\0'));
  EXPECT_TRUE(anOwner.AllowText(1, L"any text"));
}

}  // namespace
