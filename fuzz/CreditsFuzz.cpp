// Reads arbitrary bytes as the credits file into both rolls (the adventure's and the heroic one) of a
// headless game application with the fonts and pictures the file may name, lays them out, runs them to
// their end at the highest scroll speed a file may ask for, and draws a frame. Every entry must be
// drawable (a picture, or a text with its title font and the fonts of its lines), within the caps, stacked
// in order below the screen. Nothing may crash, leak, or run beyond the input's size.
#include "Corvane/Screens/Credits.h"
#include "FuzzFiles.h"
#include "Support/PlayfieldFixture.h"

#include "FaynAppFramework/Drawing/Graphics.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class CreditsRun : public ScreenPlayfieldTest {
 public:
  void TestBody() override {}
  void Start() {
    SetUp();
    RemoveBoard();
    for (Fayn::ResourceId anId : {Fayn::FONT_TEXT36_2_ID, Fayn::FONT_MM_26_ID, Fayn::FONT_MM_32_ID,
                                  Fayn::FONT_TEXT44_ID, Fayn::FONT_TEXT68_ID})
      InstallFont(anId);
    for (Fayn::ResourceId anId :
         {Fayn::IMAGE_CREDITS_IMAGES_1_ID, Fayn::IMAGE_CREDITS_IMAGES_2_ID, Fayn::IMAGE_CREDITS_IMAGES_3_ID,
          Fayn::IMAGE_CREDITS_IMAGES_4_ID, Fayn::IMAGE_CREDITS_IMAGES_5_ID})
      InstallSizedImage(anId, 200, 150);
    InstallSizedImage(Fayn::IMAGE_CREDITS_IMAGES_POLAROID_ID, 260, 220);
    InstallSizedImage(Fayn::IMAGE_CREDITS_FRAME_ID, 120, 120);
  }
  void WriteCredits(const uint8_t* theData, size_t theSize) {
    WriteDataFile("properties/credits.xml", std::string(reinterpret_cast<const char*>(theData), theSize));
  }
};

CreditsRun* gRun = nullptr;

void Check(bool theCondition) {
  if (!theCondition) std::abort();
}

void CheckRoll(const Fayn::Credits& theCredits) {
  Check(theCredits.mEntries.size() <= Fayn::Credits::kMaxEntries);
  // Each entry moves the layout by at most three gaps and a picture's or two lines' height.
  const int64_t aReach = int64_t(Fayn::Credits::kMaxEntries) * (3 * Fayn::Credits::kMaxUnits + 200);
  for (const Fayn::CreditEntry& anEntry : theCredits.mEntries) {
    Check(anEntry.mTitle.size() <= Fayn::Credits::kMaxLineChars &&
          anEntry.mName.size() <= Fayn::Credits::kMaxLineChars);
    if (!anEntry.IsPicture())
      Check(anEntry.mTitleFont != nullptr && (anEntry.mName.empty() || anEntry.mNameFont != nullptr));
    Check(anEntry.mY > -aReach && anEntry.mY < aReach);
  }
  if (theCredits.mEntries.empty()) Check(theCredits.AtEnd());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzMakeUserFolder("credits");
  gRun = new CreditsRun;
  gRun->Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  gRun->WriteCredits(theData, theSize);
  for (const bool isAdventure : {true, false}) {
    Fayn::Credits aCredits;
    aCredits.Init(isAdventure);
    CheckRoll(aCredits);
    aCredits.mScrollSpeed = Fayn::Credits::kMaxScrollSpeed;
    aCredits.mFastForward = true;
    // The fade, the wait, and a stretch of the fastest rise the file may ask for.
    for (int i = 0; i < 400 && (i < 40 || !aCredits.AtEnd()); ++i) aCredits.Update();
    Fayn::Graphics g;
    aCredits.Draw(&g);
  }
  return 0;
}
