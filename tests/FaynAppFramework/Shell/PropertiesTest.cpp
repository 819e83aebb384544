// The application's property tables: typed getters with defaults, string properties that feed the
// localised-text table, and the loading of property files with its popups.
#include "Support/ScopedTempFolder.h"
#include "Support/ShellTestApp.h"

#include "Support/FileContents.h"

namespace {

// An application whose signature check gives the answer a test sets in mAnswer and notes each file
// it was asked about, so a test can tell a check that passed from one that was not made.
class SignatureApp : public ShellTestApp {
 public:
  using ShellTestApp::ShellTestApp;
  bool mAnswer = false;
  std::vector<std::string> mChecked;
  bool CheckSignature(const Fayn::Buffer&, const std::string& theFileName) override {
    mChecked.push_back(theFileName);
    return mAnswer;
  }
};

class PropertiesTest : public ShellTest {
 protected:
  // Wraps the body in the root element and returns the full path, which the tests also expect to
  // find in the popup texts.
  std::string WriteProperties(const std::string& theName, const std::string& theBody) {
    const std::string aPath = mFolder.Join(theName);
    TestSupport::WriteFile(aPath, "<Properties>" + theBody + "</Properties>");
    return aPath;
  }
  TestSupport::ScopedTempFolder mFolder{"properties"};
};

TEST_F(PropertiesTest, GettersLookOnlyInTheirOwnTable) {
  ShellTestApp& anApp = MakeApp();
  anApp.SetString("Key", L"12");
  // The string "12" is not converted: the integer table has no such key, so the caller's default
  // of 7 comes back, or 0 when none is given.
  EXPECT_EQ(anApp.GetInteger("Key", 7), 7);
  EXPECT_EQ(anApp.GetInteger("Key"), 0);
  EXPECT_FALSE(anApp.GetBoolean("Key"));
  EXPECT_EQ(anApp.GetDouble("Key", 1.5), 1.5);
  EXPECT_EQ(anApp.GetString("Key"), L"12");
  EXPECT_EQ(anApp.GetString("Other", L"default"), L"default");

  EXPECT_TRUE(anApp.GetStringVector("List").empty());
  anApp.mStringVectorProperties["List"] = {"a", "b"};
  Fayn::StringVector aCopy = anApp.GetStringVector("List");
  aCopy.push_back("c");
  EXPECT_EQ(anApp.GetStringVector("List"), (Fayn::StringVector{"a", "b"}));
}

TEST_F(PropertiesTest, NumericStringKeysFillTheTextTableOnce) {
  struct Row {
    const char* mKey;
    int mId;  // 0: no text table entry expected
  };
  // The whole key has to be a number. Hexadecimal is taken without a sign, so "0x10" is 16 while
  // "-0x10" is refused; "-7" is a valid id.
  const Row kRows[] = {{"1234", 1234}, {"0x10", 16}, {"12a", 0}, {"-0x10", 0}, {"-7", -7}};
  for (const Row& aRow : kRows) {
    ShellTestApp& anApp = MakeApp();
    const size_t aBefore = anApp.mTavrinLoc.mIdStrings.size();
    anApp.SetString(aRow.mKey, L"first");
    // The second call replaces the property, but the text table keeps the first text it got for
    // that id.
    anApp.SetString(aRow.mKey, L"second");
    EXPECT_EQ(anApp.GetString(aRow.mKey), L"second") << aRow.mKey;
    if (aRow.mId == 0) {
      // A refused key has no id to look up, so the unchanged table size shows that nothing was
      // added.
      EXPECT_EQ(anApp.mTavrinLoc.mIdStrings.size(), aBefore) << aRow.mKey;
    } else {
      EXPECT_EQ(anApp.mTavrinLoc.GetString(aRow.mId, L"none"), L"first") << aRow.mKey;
    }
  }
}

TEST_F(PropertiesTest, LoadingFilesReportsWhatWentWrong) {
  ShellTestApp& anApp = MakeApp();
  const std::string aMissing = mFolder.Join("missing.xml");
  // The second argument says whether the file must exist, the third whether its signature is
  // checked. A missing optional file is a success without a popup.
  EXPECT_TRUE(anApp.LoadProperties(aMissing, false, false));
  EXPECT_TRUE(anApp.mPopups.empty());
  EXPECT_FALSE(anApp.LoadProperties(aMissing, true, false));
  ASSERT_EQ(anApp.mPopups.size(), 1u);
  EXPECT_EQ(anApp.mPopups[0], "Unable to open properties file " + aMissing);

  const std::string aFirst =
      WriteProperties("a.xml", "<Integer id=N>1</Integer><Integer id=Only>5</Integer>");
  const std::string aSecond = WriteProperties("b.xml", "<Integer id=N>2</Integer>");
  EXPECT_TRUE(anApp.LoadProperties(aFirst, true, false));
  // Files add up, and a later one wins for the same id: N goes from 1 to 2, while Only keeps the 5
  // that the second file does not mention.
  EXPECT_TRUE(anApp.LoadProperties(aSecond, true, false));
  EXPECT_EQ(anApp.GetInteger("N"), 2);
  EXPECT_EQ(anApp.GetInteger("Only"), 5);

  // A syntax error keeps what came before it and shows the reader's text.
  const std::string aBad =
      WriteProperties("bad.xml", "<Integer id=Kept>3</Integer><Integer id=X>x</Integer>");
  anApp.mPopups.clear();
  EXPECT_FALSE(anApp.LoadProperties(aBad, true, false));
  EXPECT_EQ(anApp.GetInteger("Kept"), 3);
  ASSERT_EQ(anApp.mPopups.size(), 1u);
  EXPECT_NE(anApp.mPopups[0].find("Invalid Integer Value"), std::string::npos);

  // A replaced message text is used.
  anApp.SetString("UNABLE_OPEN_PROPERTIES", L"No file: ");
  anApp.mPopups.clear();
  EXPECT_FALSE(anApp.LoadProperties(aMissing, true, false));
  EXPECT_EQ(anApp.mPopups, std::vector<std::string>{"No file: " + aMissing});
}

TEST_F(PropertiesTest, AFailedSignatureCheckStoresNothing) {
  SignatureApp& anApp = MakeApp<SignatureApp>();
  const std::string aFile = WriteProperties("signed.xml", "<Integer id=Signed>1</Integer>");
  // A failed signature is an error with a popup even for a file that is not required.
  EXPECT_FALSE(anApp.LoadProperties(aFile, false, true));
  // The default of -1 tells a value that was not stored from the 1 in the file.
  EXPECT_EQ(anApp.GetInteger("Signed", -1), -1);
  EXPECT_EQ(anApp.mChecked, std::vector<std::string>{aFile});
  EXPECT_EQ(anApp.mPopups, std::vector<std::string>{"Signature check failed on " + aFile + "'"});

  anApp.mAnswer = true;
  EXPECT_TRUE(anApp.LoadProperties(aFile, false, true));
  EXPECT_EQ(anApp.GetInteger("Signed"), 1);
  // Without the check the signature is not asked about.
  EXPECT_TRUE(anApp.LoadProperties(aFile, false, false));
  // Two checks for three loads: the refused one and the accepted one.
  EXPECT_EQ(anApp.mChecked.size(), 2u);
}

}  // namespace
