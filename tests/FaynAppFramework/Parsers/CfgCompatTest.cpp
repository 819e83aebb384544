/*
 * Runs compatibility scripts through CfgCompat and checks both the answers and the properties they
 * share with the application. A test stores facts in the FaynAppBase property tables, asks a
 * question by function name, and compares what the script returns or writes back. The first test
 * uses the project's own script, the second a small inline one, and the third loads that fail.
 * Start-up has to succeed before a question can be answered, so the first two tests stop if it
 * does not.
 */
#include "FaynAppFramework/Parsers/Config/CfgCompat.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const std::string kCompatPath = std::string(PELLACORD_SOURCE_DIR) + "/data/compat.cfg";

// Rows in the case table fill this by position, so the order of the members has to match the order
// of the numbers there.
struct Facts {
  int mVidMemory;
  int mVendor;
  int mInterface;
  double mPSVersion;
};

// Expected answers, also filled by position. In the rows used here mRes is 1200 exactly when
// mHiRes is true, and 600 otherwise.
struct Answers {
  int mRes;
  bool mHiRes;
  bool m3D;
  bool m3DRecommended;
  bool mNVidiaOrATI;
};

// Overwrites every property it handles on each call, because one application object serves all
// rows and a value left out would carry over from the row before. Only four facts vary; memory
// totals and screen size stay fixed.
void WriteFacts(Fayn::FaynAppBase& theApp, const Facts& theFacts) {
  theApp.SetInteger("compat_AppVidMemory", theFacts.mVidMemory);
  theApp.SetInteger("compat_AppSysMemTotalMB", 2048);
  theApp.SetInteger("compat_AppSysMemFreeMB", 1024);
  theApp.SetInteger("compat_AppOrigScreenWidth", 1920);
  theApp.SetInteger("compat_AppOrigScreenHeight", 1200);
  theApp.SetInteger("compat_D3DVendorID", theFacts.mVendor);
  theApp.SetInteger("compat_D3DInterface", theFacts.mInterface);
  // The tables are separate for each type, so the setter has to match the type under which the
  // script declares the property. Both shader versions take the same number.
  theApp.SetDouble("compat_D3DPSVersion", theFacts.mPSVersion);
  theApp.SetDouble("compat_D3DVSVersion", theFacts.mPSVersion);
  theApp.SetString("compat_D3DDeviceDescription", L"Fake Adapter");
  theApp.SetBoolean("compat_IsVista", false);
}

}  // namespace

TEST(CfgCompatTest, ProjectScriptAnswersEveryQuestion) {
  Fayn::FaynAppBase anApp;
  Fayn::CfgCompat aCompat;
  // Starts non-empty so that the check after loading proves a successful start-up clears the text.
  std::string aPopup = "stale";
  ASSERT_TRUE(aCompat.StartUp(kCompatPath.c_str(), &aPopup)) << aPopup;
  EXPECT_EQ("", aPopup);

  // The last five rows step down from full support. With interface 9 and version 2.0, 127 of video
  // memory loses high resolution, 24 also loses the 3D recommendation, and 8 loses 3D itself.
  // Interface 8 or version 1.0 loses all three even with 256.
  const struct {
    Facts mFacts;
    Answers mAnswers;
  } kCases[] = {
      // Before the renderer is set up (no interface or shader facts yet).
      {{64, 0x1002, 0, 0.0}, {600, false, true, true, true}},
      {{256, 0x10DE, 0, 0.0}, {1200, true, true, true, true}},
      // After the renderer's set-up.
      {{512, 0x8086, 9, 2.0}, {1200, true, true, true, false}},
      {{127, 0x10DE, 9, 2.0}, {600, false, true, true, true}},
      {{24, 0x10DE, 9, 2.0}, {600, false, true, false, true}},
      {{8, 0x1002, 9, 2.0}, {600, false, false, false, true}},
      {{256, 0x10DE, 8, 2.0}, {600, false, false, false, true}},
      {{256, 0x10DE, 9, 1.0}, {600, false, false, false, true}},
  };
  for (const auto& c : kCases) {
    // The vendor prints in decimal, so a failure in a 0x10DE row shows 4318.
    SCOPED_TRACE(testing::Message() << "vid " << c.mFacts.mVidMemory << " vendor " << c.mFacts.mVendor
                                    << " interface " << c.mFacts.mInterface << " ps " << c.mFacts.mPSVersion);
    // The script is loaded once, before the loop; new facts reach it because properties are read
    // when a question is asked.
    WriteFacts(anApp, c.mFacts);
    int aRes = 0;
    // aMatch starts true because false is expected in every row, so an answer that was never
    // written would fail.
    bool aHiRes = false, a3D = false, aRecommended = false, aMaker = false, aMatch = true;
    ASSERT_TRUE(aCompat.AskInteger(Fayn::kCompatGetAppDefaultRes, &aRes));
    ASSERT_TRUE(aCompat.AskBoolean(Fayn::kCompatIsHiResSupported, &aHiRes));
    ASSERT_TRUE(aCompat.AskBoolean(Fayn::kCompatIs3DSupported, &a3D));
    ASSERT_TRUE(aCompat.AskBoolean(Fayn::kCompatIs3DRecommended, &aRecommended));
    ASSERT_TRUE(aCompat.AskBoolean(Fayn::kCompatIsNVidiaOrATI, &aMaker));
    ASSERT_TRUE(aCompat.AskBoolean(Fayn::kCompatNeedMatchDepthBufferBits, &aMatch));
    EXPECT_EQ(c.mAnswers.mRes, aRes);
    EXPECT_EQ(c.mAnswers.mHiRes, aHiRes);
    EXPECT_EQ(c.mAnswers.m3D, a3D);
    EXPECT_EQ(c.mAnswers.m3DRecommended, aRecommended);
    EXPECT_EQ(c.mAnswers.mNVidiaOrATI, aMaker);
    EXPECT_FALSE(aMatch);
  }

  // The display's notice writes a property the application sees at once.
  EXPECT_FALSE(anApp.GetBoolean("compat_DisplayReady", false));
  // A null answer pointer discards the result; what counts here is the property the script sets.
  EXPECT_TRUE(aCompat.Ask(Fayn::kCompatDDInterfaceReady, nullptr));
  EXPECT_TRUE(anApp.GetBoolean("compat_DisplayReady", false));
}

TEST(CfgCompatTest, PropertiesExchangeWithTheApplicationTables) {
  Fayn::FaynAppBase anApp;
  Fayn::CfgCompat aCompat;
  std::string aPopup;
  ASSERT_TRUE(aCompat.StartUpFromText("compat.cfg",
                                      "property int compat_Started = 5;\n"
                                      "property int compat_D3DDeviceDescription;\n"
                                      "property string compat_D3DDriverName;\n"
                                      "property float compat_Scale;\n"
                                      "function (int) Description { return compat_D3DDeviceDescription; }\n"
                                      "function (string) Driver { return compat_D3DDriverName; }\n"
                                      "function (float) GetAppDefaultRes { return 1200.9; }\n"
                                      "function Write { compat_Scale = compat_Started * 1.5; }\n",
                                      &aPopup))
      << aPopup;
  // The global code ran once at start-up.
  EXPECT_EQ(5, anApp.GetInteger("compat_Started", 0));

  // Read under the declared type's table: the string table's entry is not seen by an int property.
  anApp.SetString("compat_D3DDeviceDescription", L"12");
  anApp.SetString("compat_D3DDriverName", L"drv");
  // Starts at -1 so that the 0 expected below must have been written by the call.
  int aValue = -1;
  ASSERT_TRUE(aCompat.AskInteger("Description", &aValue));
  EXPECT_EQ(0, aValue);
  Fayn::CfgMachineValue anAnswer;
  ASSERT_TRUE(aCompat.Ask("Driver", &anAnswer));
  EXPECT_EQ(L"drv", anAnswer.GetString());

  // A float answer read as an int is truncated.
  ASSERT_TRUE(aCompat.AskInteger(Fayn::kCompatGetAppDefaultRes, &aValue));
  EXPECT_EQ(1200, aValue);

  // A store follows the value's type at that moment: an int property holding a float writes the double table.
  anApp.SetInteger("compat_Started", 4);
  // Uses the application's new 4, giving 4 * 1.5 = 6.0; the 5 from start-up would have given 7.5.
  ASSERT_TRUE(aCompat.Ask("Write", nullptr));
  EXPECT_EQ(6.0, anApp.GetDouble("compat_Scale", 0.0));

  // A question the script does not define stays unanswered.
  bool aFlag = true;
  // An unanswered question returns false and leaves the output alone, so a caller can preset its
  // fallback.
  EXPECT_FALSE(aCompat.AskBoolean(Fayn::kCompatIs3DSupported, &aFlag));
  EXPECT_TRUE(aFlag);
}

TEST(CfgCompatTest, WithoutAMachineEveryQuestionIsUnanswered) {
  Fayn::FaynAppBase anApp;
  // A missing file leaves the message empty, while a script that does not compile reports its
  // name, line and column. Columns count from 1: the closing brace is character 47 of its line,
  // and x is character 42.
  const struct {
    bool mFromText;
    const char* mText;
    const char* mPopup;
  } kCases[] = {
      {false, nullptr, ""},
      {true, "function (int) GetAppDefaultRes { return 1200 }\n",
       "Configuration file parse error: compat.cfg(1) : syntax error(47) : Found \"}\""},
      {true, "function (int) GetAppDefaultRes { return x; }\n",
       "Configuration file parse error: compat.cfg(1) : semantic error(42) : \"x\" : Unrecognized symbol"},
  };
  for (const auto& c : kCases) {
    // A new object for each row keeps one failed load from affecting the next.
    Fayn::CfgCompat aCompat;
    std::string aPopup = "stale";
    const bool isLoaded = c.mFromText ? aCompat.StartUpFromText("compat.cfg", c.mText, &aPopup)
                                      : aCompat.StartUp("/tmp/CfgCompatTest_no_such_file.cfg", &aPopup);
    EXPECT_FALSE(isLoaded);
    EXPECT_EQ(c.mPopup, aPopup);
    EXPECT_EQ(nullptr, aCompat.mCompatCfgMachine);
    // These presets must survive the failed questions below.
    int aRes = 600;
    bool a3D = true;
    EXPECT_FALSE(aCompat.AskInteger(Fayn::kCompatGetAppDefaultRes, &aRes));
    EXPECT_FALSE(aCompat.AskBoolean(Fayn::kCompatIs3DSupported, &a3D));
    EXPECT_FALSE(aCompat.Ask(Fayn::kCompatDDInterfaceReady, nullptr));
    EXPECT_EQ(600, aRes);
    EXPECT_TRUE(a3D);
  }
}
