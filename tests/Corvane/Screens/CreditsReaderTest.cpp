// The credits file as the roll reads it: one table of small files, each with the entries it must give, and
// real XML files that Debian packages ship, none of which is a credits file.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Screens/Credits.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Turns a credits text into lines that can be compared as strings. Read writes the text where the
// roll looks for it, runs Init on a new Credits, and puts the scroll speed before one Describe
// line for each entry kept. Describe finds fonts and pictures through NameOf, which knows only
// what SetUp installed, so a new resource in the table below needs a label there first. The later
// tests check the missing file, the caps and the system's XML files on Credits directly, without
// Read.
class CreditsReaderTest : public ScreenPlayfieldTest {
 protected:
  void SetUp() override {
    ScreenPlayfieldTest::SetUp();
    RemoveBoard();
    mFonts = {{InstallFont(Fayn::FONT_MM_26_ID), "MM26"},
              {InstallFont(Fayn::FONT_TEXT36_2_ID), "T36"},
              {InstallFont(Fayn::FONT_TEXT44_ID), "T44"}};
    // The width of P1 enters the expected places: x='Center' gives -100, half of 200 left of the
    // middle, while x='100' gives 100 - 400 = -300, whatever the width.
    mImages = {{InstallSizedImage(Fayn::IMAGE_CREDITS_IMAGES_1_ID, 200, 150), "P1"},
               {InstallSizedImage(Fayn::IMAGE_CREDITS_IMAGES_2_ID, 100, 80), "P2"}};
  }

  // The credits file's entries, one line each, after the scroll speed.
  std::vector<std::string> Read(const std::string& theText, bool isAdventure) {
    // The file must be in place before Init, which reads it. The same path serves all the cases,
    // so each text replaces the one before.
    WriteDataFile("properties/credits.xml", theText);
    // A new object for each text, so that no defaults or entries carry over from the case before.
    Fayn::Credits aCredits;
    // The flag chooses the roll: true keeps entries of mode Adventure, false those of mode heroic,
    // and an entry without a mode is in both. An empty mode counts as heroic.
    aCredits.Init(isAdventure);
    char aSpeed[32];
    // %g drops trailing zeros, so the table can say "speed 0" and "speed 0.75". The line is there
    // even when no entry is, so the expected list is never empty.
    std::snprintf(aSpeed, sizeof(aSpeed), "speed %g", double(aCredits.mScrollSpeed));
    std::vector<std::string> aLines{aSpeed};
    for (const Fayn::CreditEntry& anEntry : aCredits.mEntries) aLines.push_back(Describe(anEntry));
    return aLines;
  }

  std::string Describe(const Fayn::CreditEntry& e) {
    char aLine[256];
    // A picture and a text are described by different fields. The alpha is part of a picture's
    // line because it depends on the frame: a framed one starts at 0, one without its frame at
    // 255.
    if (e.IsPicture()) {
      std::snprintf(aLine, sizeof(aLine), "%s x%d yoff%d after%d%s%s alpha%g", NameOf(mImages, e.mImage),
                    int(e.mX), int(e.mYOff), int(e.mSpaceAfterPic), e.mPolaroid ? " framed" : "",
                    e.mXFlip ? " flipped" : "", double(e.mAlpha));
      return aLine;
    }
    // The strings made by ToString and Hex are temporaries that live to the end of this full
    // expression, so their c_str() pointers hold for the call but must not be kept past it.
    std::snprintf(aLine, sizeof(aLine), "'%s' %s %s '%s' %s %s x%d yoff%d after%d,%d",
                  Fayn::ToString(e.mTitle).c_str(), NameOf(mFonts, e.mTitleFont), Hex(e.mTitleColor).c_str(),
                  Fayn::ToString(e.mName).c_str(), NameOf(mFonts, e.mNameFont), Hex(e.mNameColor).c_str(),
                  int(e.mX), int(e.mYOff), int(e.mSpaceAfterTitle), int(e.mSpaceAfterName));
    return aLine;
  }
  // Compares plain addresses, so one lookup serves fonts and images, whatever pointer type the
  // entry holds. It relies on that pointer having the same address as the installed object.
  template <typename T>
  static const char* NameOf(const std::vector<std::pair<T*, const char*>>& theNames, const void* theObject) {
    for (const auto& [anObject, aName] : theNames)
      if (anObject == theObject) return aName;
    // "-" is no object, as for the name font of a text that has none; "?" is an object SetUp did
    // not label, so a wrong font or picture shows up in the failed comparison.
    return theObject == nullptr ? "-" : "?";
  }
  // Red, green, blue, then the alpha when it is not opaque.
  static std::string Hex(const Fayn::Color& c) {
    // Six digits and the terminator take 7 characters while the channels stay within 0 to 255.
    char aText[16];
    std::snprintf(aText, sizeof(aText), "%02X%02X%02X", unsigned(c.mRed), unsigned(c.mGreen),
                  unsigned(c.mBlue));
    // The alpha is written in decimal: 80102030 gives "102030/128". 00FFFFFF is expected as plain
    // "FFFFFF", so an alpha of zero in the file reads as opaque.
    return std::string(aText) + (c.mAlpha == 255 ? "" : "/" + std::to_string(c.mAlpha));
  }

  // Plain pointers with their labels; these lists free nothing.
  std::vector<std::pair<Support::FakeFont*, const char*>> mFonts;
  std::vector<std::pair<Fayn::Image*, const char*>> mImages;
};

TEST_F(CreditsReaderTest, EachFileGivesItsEntries) {
  // A text without a title font is left out, so cases about something else begin with this
  // default. It makes the empty result for a wrong root come from the root and not from a missing
  // font. It sets no name font, hence the "-" in most lines.
  const std::string kFonts = "<Defaults TitleFont='FONT_TEXT36_2'/>";
  struct Case {
    const char* mName;
    std::string mText;
    bool mAdventure;
    std::vector<std::string> mLines;
  };
  // Some results are easy to misread. YOff='12px' gives 12 from its leading digits, but 'abc'
  // keeps the default 6 and '99999' leaves 0. A ScrollSpeed of 1e9 is refused, so 0.75 stays. For
  // polaroid, '1' keeps the frame and even 'yes' removes it. A name needs a font only when it is
  // not empty: Name='n' without one drops the entry, Name='' keeps it.
  const Case kCases[] = {
      {"the root's name counts its letter case",
       "<credits>" + kFonts + "<Text Title='a'/></credits>",
       true,
       {"speed 0"}},
      {"another root reads nothing", "<Config>" + kFonts + "<Text Title='a'/></Config>", true, {"speed 0"}},
      {"elements and attributes in any letter case",
       "<?xml version='1.0'?><!-- the roll --><Credits><DEFAULTS titlefont='FONT_TEXT36_2' "
       "SCROLLSPEED='1.5'/>"
       "<TEXT title='A' yoff='7'/><text Title='B'/><image RESID='IMAGE_CREDITS_IMAGES_1'/></Credits>",
       true,
       {"speed 1.5", "'A' T36 000000 '' - 000000 x0 yoff7 after0,0",
        "'B' T36 000000 '' - 000000 x0 yoff0 after0,0", "P1 x0 yoff0 after0 framed alpha0"}},
      {"a document type, nesting, and tags after the root's end",
       "<!DOCTYPE Credits><Credits>" + kFonts +
           "<Group><Text Title='in'/></Group></Credits><Text Title='after'/>",
       true,
       {"speed 0", "'in' T36 000000 '' - 000000 x0 yoff0 after0,0",
        "'after' T36 000000 '' - 000000 x0 yoff0 after0,0"}},
      {"defaults change only what follows them",
       "<Credits><Defaults TitleFont='FONT_TEXT36_2' NameFont='FONT_MM_26'/>"
       "<Text Title='before' Name='n'/>"
       "<Defaults SpaceAfterTitle='4' SpaceAfterName='9' SpaceAfterPic='12' TitleColor='F0C850' "
       "NameColor='102030' TitleFont='FONT_TEXT44'/>"
       "<Text Title='after' Name='n'/><Defaults NameColor='FFFFFF'/>"
       "<Text Title='own' Name='n' TitleFont='FONT_MM_26' NameFont='FONT_TEXT44' TitleColor='010203' "
       "SpaceAfterTitle='1' SpaceAfterName='2'/>"
       "<Image resid='IMAGE_CREDITS_IMAGES_2'/><Image resid='IMAGE_CREDITS_IMAGES_2' SpaceAfterPic='3'/>"
       "</Credits>",
       true,
       {"speed 0", "'before' T36 000000 'n' MM26 000000 x0 yoff0 after0,0",
        "'after' T44 F0C850 'n' MM26 102030 x0 yoff0 after4,9",
        "'own' MM26 010203 'n' T44 FFFFFF x0 yoff0 after1,2", "P2 x0 yoff0 after12 framed alpha0",
        "P2 x0 yoff0 after3 framed alpha0"}},
      {"the adventure's roll",
       "<Credits>" + kFonts +
           "<Text mode='Adventure' Title='a'/><Text mode='heroic' Title='h'/><Text Title='both'/>"
           "<Text mode='' Title='empty mode'/></Credits>",
       true,
       {"speed 0", "'a' T36 000000 '' - 000000 x0 yoff0 after0,0",
        "'both' T36 000000 '' - 000000 x0 yoff0 after0,0"}},
      {"the heroic roll",
       "<Credits>" + kFonts +
           "<Text mode='Adventure' Title='a'/><Text mode='heroic' Title='h'/><Text Title='both'/>"
           "<Text mode='' Title='empty mode'/></Credits>",
       false,
       {"speed 0", "'h' T36 000000 '' - 000000 x0 yoff0 after0,0",
        "'both' T36 000000 '' - 000000 x0 yoff0 after0,0",
        "'empty mode' T36 000000 '' - 000000 x0 yoff0 after0,0"}},
      {"colours: six digits, eight with the alpha first, and what does not read",
       "<Credits>" + kFonts +
           "<Defaults TitleColor='A0B0C0' NameColor='80102030'/><Text Title='t'/>"
           "<Text Title='t' TitleColor='00FFFFFF' NameColor=' abcdef '/>"
           "<Text Title='t' TitleColor='#FFFFFF' NameColor='12345'/><Text Title='t' TitleColor='GG0000' "
           "NameColor='0xFFFFFF'/></Credits>",
       true,
       {"speed 0", "'t' T36 A0B0C0 '' - 102030/128 x0 yoff0 after0,0",
        "'t' T36 FFFFFF '' - ABCDEF x0 yoff0 after0,0", "'t' T36 A0B0C0 '' - 102030/128 x0 yoff0 after0,0",
        "'t' T36 A0B0C0 '' - 102030/128 x0 yoff0 after0,0"}},
      {"a text's centre shifts in 800 x 600 units",
       "<Credits>" + kFonts + "<Text Title='t' XCenterOff='-40'/></Credits>",
       true,
       {"speed 0", "'t' T36 000000 '' - 000000 x-40 yoff0 after0,0"}},
      {"pictures: placement, mirroring and the frame",
       "<Credits><Defaults SpaceAfterPic='5'/>"
       "<Image resid='IMAGE_CREDITS_IMAGES_1' x='Center'/><Image resid='IMAGE_CREDITS_IMAGES_1' x='100'/>"
       "<Image resid='IMAGE_CREDITS_IMAGES_1' x='left'/><Image resid='IMAGE_CREDITS_IMAGES_1' xflip='TRUE'/>"
       "<Image resid='IMAGE_CREDITS_IMAGES_1' polaroid='0'/><Image resid='IMAGE_CREDITS_IMAGES_1' "
       "polaroid='no'/>"
       "<Image resid='IMAGE_CREDITS_IMAGES_1' polaroid='yes'/><Image resid='IMAGE_CREDITS_IMAGES_1' "
       "polaroid='1'/>"
       "</Credits>",
       true,
       {"speed 0", "P1 x-100 yoff0 after5 framed alpha0", "P1 x-300 yoff0 after5 framed alpha0",
        "P1 x0 yoff0 after5 framed alpha0", "P1 x0 yoff0 after5 framed flipped alpha0",
        "P1 x0 yoff0 after5 alpha255", "P1 x0 yoff0 after5 alpha255", "P1 x0 yoff0 after5 alpha255",
        "P1 x0 yoff0 after5 framed alpha0"}},
      {"numbers that do not read keep what they would replace",
       "<Credits>" + kFonts +
           "<Defaults SpaceAfterTitle='6' ScrollSpeed='0.75'/><Defaults ScrollSpeed='fast' "
           "SpaceAfterName='x'/>"
           "<Defaults ScrollSpeed='1e9'/>"
           "<Text Title='t' YOff='12px' SpaceAfterTitle='abc' SpaceAfterName='-3'/>"
           "<Text Title='t' YOff='99999' XCenterOff='nope'/><Text Title='t' YOff=' +8'/></Credits>",
       true,
       {"speed 0.75", "'t' T36 000000 '' - 000000 x0 yoff12 after6,-3",
        "'t' T36 000000 '' - 000000 x0 yoff0 after6,0", "'t' T36 000000 '' - 000000 x0 yoff8 after6,0"}},
      {"entries that cannot be drawn are left out",
       "<Credits><Text Title='no font at all'/><Defaults TitleFont='FONT_TEXT36_2'/>"
       "<Text Title='name without font' Name='n'/><Text Title='t' TitleFont='FONT_NOT_THERE'/>"
       "<Text Title='t' NameFont='IMAGE_CREDITS_IMAGES_1'/>"
       "<Defaults NameFont='FONT_NOT_THERE'/><Text Title='kept' Name=''/>"
       "<Image/><Image resid='IMAGE_NOT_THERE'/><Image resid='FONT_MM_26'/><Image "
       "resid='IMAGE_CREDITS_FRAME'/>"
       "<Image resid='IMAGE_CREDITS_IMAGES_2'/><Unknown Title='u'/><Text Title='spare' "
       "Colour='red'/></Credits>",
       true,
       {"speed 0", "'kept' T36 000000 '' - 000000 x0 yoff0 after0,0", "P2 x0 yoff0 after0 framed alpha0",
        "'spare' T36 000000 '' - 000000 x0 yoff0 after0,0"}},
      {"an error in the file keeps what came before it",
       "<Credits>" + kFonts + "<Text Title='kept'/><Text Title='broken></Credits>",
       true,
       {"speed 0", "'kept' T36 000000 '' - 000000 x0 yoff0 after0,0"}},
      {"an empty file", "", true, {"speed 0"}},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    // Whole lists are compared, so an extra, lost or reordered entry fails too. EXPECT lets the
    // remaining cases run after a failure.
    EXPECT_EQ(Read(aCase.mText, aCase.mAdventure), aCase.mLines);
  }
}

TEST_F(CreditsReaderTest, AMissingFileGivesAnEmptyRoll) {
  Fayn::Credits aCredits;
  aCredits.Init(true);
  EXPECT_TRUE(aCredits.mEntries.empty());
  // With no last entry to wait for, the roll must count as ended at once.
  EXPECT_TRUE(aCredits.AtEnd());
}

// A long file is cut at the roll's caps: a thousand entries, two hundred characters a line.
TEST_F(CreditsReaderTest, EntriesAndLinesAreCapped) {
  // Without this default font the texts would be left out and the caps never reached.
  std::string aText = "<Credits><Defaults TitleFont='FONT_TEXT36_2'/>";
  // The long title goes first so that it survives the cut and can be checked at index 0.
  aText += "<Text Title='" + std::string(500, 'w') + "'/>";
  // With the long one, 1501 texts are offered, 501 more than the cap.
  for (int i = 0; i < 1500; ++i) aText += "<Text Title='t'/>";
  WriteDataFile("properties/credits.xml", aText + "</Credits>");
  Fayn::Credits aCredits;
  aCredits.Init(true);
  // ASSERT, because the next check indexes the list, which must not be empty there.
  ASSERT_EQ(aCredits.mEntries.size(), Fayn::Credits::kMaxEntries);
  EXPECT_EQ(aCredits.mEntries[0].mTitle, Fayn::FaynString(Fayn::Credits::kMaxLineChars, L'w'));
}

// Real XML files from the machine's packages are read to the end without harm, and none gives an entry.
TEST_F(CreditsReaderTest, XMLFilesOfTheSystemGiveNoEntries) {
  namespace fs = std::filesystem;
  // Counts the files really checked, over all folders; aTaken below limits each folder to 40.
  int aRead = 0;
  for (const char* aFolder : {"/usr/share/xml", "/usr/share/mime", "/usr/share/glib-2.0/schemas"}) {
    // The error_code forms keep a missing or unreadable folder from throwing: its walk just ends.
    std::error_code anError;
    int aTaken = 0;
    for (fs::recursive_directory_iterator it(aFolder, anError), anEnd; !anError && it != anEnd && aTaken < 40;
         it.increment(anError)) {
      // A file whose size cannot be read is skipped as well, since file_size then returns the
      // largest value, which is over the 1 MiB limit.
      if (!it->is_regular_file(anError) || it->path().extension() != ".xml" ||
          it->file_size(anError) > (1u << 20))
        continue;
      ++aTaken;
      const std::string aText = TestSupport::ReadFile(it->path());
      // Such a file might rightly give entries. The search minds letter case because the root's
      // name does.
      if (aText.find("<Credits") != std::string::npos) continue;
      SCOPED_TRACE(it->path().string());
      WriteDataFile("properties/credits.xml", aText);
      Fayn::Credits aCredits;
      aCredits.Init(true);
      EXPECT_TRUE(aCredits.mEntries.empty());
      EXPECT_TRUE(aCredits.AtEnd());
      ++aRead;
    }
  }
  // Without a file checked the test would pass having shown nothing, so it reports a skip.
  if (aRead == 0) GTEST_SKIP() << "no XML files found under /usr/share";
}

}  // namespace
