/*
 * Tests the table of localised texts, the application object that fills it from its string
 * properties, and the application's reading and writing of whole files. Texts are held by number
 * or by name and can refer to each other through %token% references, which Evaluate expands.
 * Several tests touch process-wide state, namely the application pointer, the locale string, an
 * environment variable and the resource folder cache. They put it back, because later tests depend
 * on it.
 */
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Foundation/Locale.h"
#include "FaynAppFramework/Foundation/TavrinLoc.h"

#include "Module/HostGlue.h"
#include "Support/ScopedEnv.h"
#include "Support/TextFileFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace Fayn;

TEST(TavrinLocTest, FirstTextWinsUnlessReplaced) {
  TavrinLoc aLoc;
  // The second argument is a fallback and is not stored, which is why the SetString that follows
  // still finds the number free.
  EXPECT_EQ(aLoc.GetString(109, L"BERZERK!"), L"BERZERK!");
  EXPECT_TRUE(aLoc.SetString(109, L"T", false));
  EXPECT_EQ(aLoc.GetString(109, L"BERZERK!"), L"T");
  // With false as the last argument an existing text is kept and the call returns false.
  EXPECT_FALSE(aLoc.SetString(109, L"U", false));
  EXPECT_EQ(aLoc.GetString(109, L""), L"T");
  EXPECT_TRUE(aLoc.SetString(109, L"U", true));
  EXPECT_EQ(aLoc.GetString(109, L""), L"U");
  EXPECT_TRUE(aLoc.RemoveString(109));
  EXPECT_FALSE(aLoc.RemoveString(109));

  EXPECT_TRUE(aLoc.SetString(L"Title", L"Hello", false));
  // Names are looked up without regard to case.
  EXPECT_EQ(aLoc.GetString(L"TITLE", L""), L"Hello");
  EXPECT_EQ(aLoc.GetString(L"title", L""), L"Hello");
  EXPECT_FALSE(aLoc.SetString(L"tItLe", L"Other", false));
  EXPECT_TRUE(aLoc.RemoveString(L"title"));
  EXPECT_EQ(aLoc.GetString(L"Title", L"dflt"), L"dflt");
}

TEST(TavrinLocTest, Evaluate) {
  TavrinLoc aLoc;
  // A doubled percent sign stands for one, and a single one with no partner stays as it is.
  EXPECT_EQ(aLoc.Evaluate(L"100%%"), L"100%");
  EXPECT_EQ(aLoc.Evaluate(L"50% off"), L"50% off");
  EXPECT_EQ(aLoc.Evaluate(L"[%12%]"), L"[]");
  aLoc.SetString(L"12", L"by name", false);
  // A numeric token falls back to the text named "12" when no text has that number. Once number 12
  // is set below, it takes precedence.
  EXPECT_EQ(aLoc.Evaluate(L"[%12%]"), L"[by name]");
  aLoc.SetString(12, L"by id %greet%", false);
  aLoc.SetString(L"greet", L"hi", false);
  // The text found for number 12 is expanded in turn, which replaces %greet% with hi.
  EXPECT_EQ(aLoc.Evaluate(L"[%12%] %%x"), L"[by id hi] %x");

  // A text that brings back its own token stops after a bounded number of expansions.
  aLoc.SetString(L"self", L"(%self%)", false);
  const FaynString aLooped = aLoc.Evaluate(L"%self%");
  EXPECT_NE(aLooped.find(L"%self%"), FaynString::npos);
}

TEST(TavrinLocTest, ApplicationPropertiesFeedTheTable) {
  // The constructor sets the global pointer and the destructor clears it, so the test needs it to
  // be null at the start.
  ASSERT_EQ(gFaynAppBase, nullptr);
  {
    FaynAppBase anApp;
    EXPECT_EQ(gFaynAppBase, &anApp);

    anApp.SetString("12", L"first");
    // 0x0C is also 12, so this reaches the same table entry, where the first text stays.
    anApp.SetString("0x0C", L"second");
    anApp.SetString("Name", L"not numeric");
    EXPECT_EQ(anApp.mTavrinLoc.GetString(12, L""), L"first");
    EXPECT_EQ(anApp.GetString("0x0C"), L"second");  // the property store keeps the latest
    // "Name" does not parse as a number and adds nothing to the numbered texts.
    EXPECT_EQ(anApp.mTavrinLoc.mIdStrings.size(), 1u);

    // The typed tables are separate.
    anApp.SetBoolean("X", true);
    anApp.SetInteger("X", 5);
    anApp.SetDouble("X", 2.5);
    EXPECT_TRUE(anApp.GetBoolean("X", false));
    EXPECT_EQ(anApp.GetInteger("X", 0), 5);
    EXPECT_EQ(anApp.GetDouble("X", 0), 2.5);
    // X was set as a boolean, an integer and a double but not as a string, so the default comes
    // back.
    EXPECT_EQ(anApp.GetString("X", L"none"), L"none");
    EXPECT_EQ(anApp.GetInteger("Y", -4), -4);

    // The LOCALE property selects the separator that CommaSeperate uses, here a point.
    anApp.SetString("LOCALE", L"de_DE");
    EXPECT_EQ(CommaSeperate(1234567), L"1.234.567");
    anApp.SetString("LOCALE", L"fr_FR");  // groups with U+202F: the plain number is shown
    EXPECT_EQ(CommaSeperate(1234567), L"1234567");
  }
  EXPECT_EQ(gFaynAppBase, nullptr);
}

TEST(TavrinLocTest, WholeFileReadAndWrite) {
  // User files live in the per-user folder, which the file layer opens by their full names.
  TextFileFolder aFolder;
  const std::string aPath = aFolder.PathOf("sub/data.bin");

  FaynAppBase anApp;
  Buffer aBuffer;
  aBuffer.WriteLong(0x01020304);
  // Three more bits after the 32 of the long need a fifth byte. The file holds whole bytes, so
  // reading back gives 40 bits, not 35.
  aBuffer.WriteNumBits(1, 3);
  EXPECT_TRUE(anApp.WriteBufferToFile(aPath, &aBuffer));  // creates the missing folder

  Buffer aRead;
  // This byte must vanish: a successful read replaces the contents and starts at bit 0.
  aRead.WriteByte(0xEE);
  ASSERT_TRUE(anApp.ReadBufferFromFile(aPath, &aRead));
  EXPECT_EQ(aRead.mData, (ByteVector{4, 3, 2, 1, 1}));
  EXPECT_EQ(aRead.GetDataLenBits(), 40);
  EXPECT_EQ(aRead.mReadBitPos, 0);

  EXPECT_FALSE(anApp.ReadBufferFromFile(aFolder.PathOf("absent"), &aRead));
  EXPECT_EQ(aRead.GetDataLen(), 5);  // left as it was
  // Two folder levels are missing here, and the write fails, although the single missing "sub" was
  // created above.
  EXPECT_FALSE(anApp.WriteBufferToFile(aFolder.PathOf("a/b/c.bin"), &aBuffer));
}

TEST(TavrinLocTest, ReadBufferFromFileFindsResourceNames) {
  // A relative name such as the compatibility script's is looked up in the resource folder, with
  // backslashes as separators and the case of each component ignored when the exact name is missing.
  TextFileFolder aFolder;
  aFolder.Write("Data/scripts/compat.cfg", "x=1;");
  TestSupport::ScopedEnv anEnv("PELLACORD_DATA", aFolder.PathOf("Data"));
  // The cached folder must be dropped after the variable changes, or the old location could still
  // be used.
  Halvorn::ResetResourceFolderCache();

  FaynAppBase anApp;
  Buffer anExact, aFolded, aMissing;
  // Results are kept in variables and asserted after the clean-up, because a failing ASSERT leaves
  // the function at once and would skip the cache reset.
  const bool isExact = anApp.ReadBufferFromFile("scripts/compat.cfg", &anExact);
  const bool isFolded = anApp.ReadBufferFromFile("Scripts\\COMPAT.CFG", &aFolded);
  const bool isMissing = anApp.ReadBufferFromFile("scripts/other.cfg", &aMissing);

  anEnv.Restore();
  Halvorn::ResetResourceFolderCache();

  ASSERT_TRUE(isExact);
  EXPECT_EQ(anExact.mData, (ByteVector{'x', '=', '1', ';'}));
  ASSERT_TRUE(isFolded);
  EXPECT_EQ(aFolded.mData, anExact.mData);
  EXPECT_FALSE(isMissing);
}

TEST(TavrinLocTest, LocaleHelpers) {
  struct Case {
    int mValue;
    const wchar_t* mText;
  };
  // A negative number gives an empty text here, unlike CommaSeperate, which keeps the sign.
  const Case kCases[] = {{1234567, L"1,234,567"}, {999, L"999"}, {1000, L"1,000"}, {0, L"0"}, {-5, L""}};
  for (const Case& c : kCases) EXPECT_EQ(Locale::CommaSeparate(c.mValue), c.mText) << c.mValue;

  EXPECT_EQ(gLocaleString, "English_United States");
  Locale::SetLocale(L"fr_FR");
  EXPECT_EQ(gLocaleString, "fr_FR");
  // The locale string is global, so the initial value is put back by hand.
  gLocaleString = "English_United States";
}
