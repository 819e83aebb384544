/*
 * Loads small XML texts through XMLConfig, checks the tree or the error they give, and saves trees
 * to load them again. DefineSchema comes before a load, because a tag or attribute that was not
 * defined is refused. LoadFile returns a code and leaves its message in GetErrorText, so the tests
 * check the two together. The round trips load, save to a second file and reload that into a new
 * object with the same schema, since an object that already holds a tree refuses a second root.
 * Files live in a TextFileFolder made by each test.
 */
#include "BorlLib/XMLConfig.h"

#include "Support/TextFileFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using BorlLib::XMLConfig;
using BorlLib::XMLParameter;
using BorlLib::XMLSection;
using Fayn::FaynString;

namespace {

// Scape and Sound are introduced by their attributes alone, without a definition of their own.
// Soundscapes and Gap have no attributes, so any named one on them is an error. Volume is written
// with a capital here and in lower case in the files, which exercises lookup without regard to
// case.
void DefineSchema(XMLConfig& theConfig) {
  theConfig.DefineSection(L"Soundscapes");
  theConfig.DefineSectionAttribute(L"Scape", L"id");
  theConfig.DefineParameterAttribute(L"Sound", L"file");
  theConfig.DefineParameterAttribute(L"Sound", L"Volume");
  theConfig.DefineParameter(L"Gap");
}

// Gives UTF-8 text that can be compared with file names held in std::string and printed in failure
// messages.
std::string Narrow(const FaynString& theText) { return Fayn::WStringToUTF8String(theText); }

}  // namespace

TEST(XMLConfigTest, BuildsTheTree) {
  TextFileFolder aFolder;
  XMLConfig aConfig;
  DefineSchema(aConfig);
  // The text mixes the accepted forms: a value directly on the tag name and repeated in its end
  // tag, values with and without quotes, a comment, self-closing tags, and GAP for the defined
  // Gap.
  const std::string aName =
      aFolder.Write("s.xml",
                    "<?xml version=\"1.0\"?>\n<!-- scapes -->\n<Soundscapes=Main>\n"
                    "  <Scape id=forest>\n    <Sound file=\"a.ogg\" volume=\"\"></Sound>\n    <Gap/>\n"
                    "    <GAP/>\n  </Scape>\n  <Scape id=cave/>\n</Soundscapes=Main>\n");
  ASSERT_EQ(aConfig.LoadFile(aName), 0) << Narrow(aConfig.GetErrorText());

  XMLSection* aRoot = aConfig.mRoot;
  ASSERT_NE(aRoot, nullptr);
  EXPECT_EQ(aRoot->mDescription->mName, L"Soundscapes");
  // The value written directly after the tag name, as in Soundscapes=Main, is kept among the
  // attributes under this reserved key.
  EXPECT_EQ(aRoot->mDescription->GetAttribute(BorlLib::XMLCONFIG_RESERVED_ATTRIB, L""), L"Main");
  ASSERT_EQ(aRoot->GetNumSections(), 2);

  XMLSection* aForest = aRoot->mSubSections[0];
  EXPECT_EQ(aForest->mDescription->GetAttribute(L"id", L""), L"forest");
  ASSERT_EQ(aForest->mParameters.size(), 3u);
  XMLParameter* aSound = aForest->GetParameter(L"SOUND");
  ASSERT_EQ(aSound, aForest->mParameters[0]);
  // An attribute written with an empty value still exists. GetAttribute alone can't tell it from a
  // missing one, as both give the default.
  EXPECT_TRUE(aSound->AttributeExists(L"volume"));
  EXPECT_EQ(aSound->GetAttribute(L"volume", L"0.5"), L"0.5");  // empty gives the default
  EXPECT_EQ(aSound->GetAttribute(L"file", L""), L"a.ogg");
  // Gap and GAP both match this name, at positions 1 and 2, and the first one in file order is
  // returned.
  EXPECT_EQ(aForest->GetParameter(L"gap"), aForest->mParameters[1]);
  EXPECT_EQ(aForest->GetParameter(L"missing"), nullptr);

  BorlLib::XMLAttributeList anAttributes;
  aSound->GetAllAttributes(anAttributes);
  EXPECT_EQ(anAttributes, (BorlLib::XMLAttributeList{{L"file", L"a.ogg"}, {L"volume", L""}}));
  EXPECT_EQ(aRoot->mSubSections[1]->mDescription->GetAttribute(L"id", L""), L"cave");

  // A second load into the same object has no open section for its root.
  EXPECT_EQ(aConfig.LoadFile(aName), 2);
  EXPECT_EQ(Narrow(aConfig.GetErrorText()),
            "No parent section found for subsection: Soundscapes, in file: " + aName);
}

TEST(XMLConfigTest, ReportsSchemaErrors) {
  struct ErrorCase {
    const char* mText;
    // 0 is success, 2 a broken structure, 3 an undefined tag name and 4 an undefined attribute. A
    // file that can't be opened gives 1, checked after the loop.
    int mCode;
    const char* mMessage;  // "@" stands for the file name
  };
  // End tags must repeat the start tag letter for letter, so scape does not close Scape. In the
  // last row the percent signs have to stay plain text, and the root left open at the end of the
  // file is no error.
  const std::vector<ErrorCase> aCases = {
      {"<Soundscapes><Tune/></Soundscapes>", 3, "Undefined parameter/section name: Tune, found in file: @."},
      {"<Sound/>", 2, "No parent section found for parameter: Sound, in file: @"},
      {"<Soundscapes></Soundscapes><Scape/>", 2, "No parent section found for subsection: Scape, in file: @"},
      {"<Soundscapes><Scape></Soundscapes>", 2, "End 'Soundscapes' Doesn't Match Start 'Scape'"},
      {"<Soundscapes><Scape><Sound/><Gap></Gap></scape></Soundscapes>", 2,
       "End 'scape' Doesn't Match Start 'Scape'"},
      {"<Soundscapes x=1/>", 4, "Attribute: x not defined for section: Soundscapes in file: @"},
      {"<Soundscapes><Sound file=a pitch=2/>", 4,
       "Attribute: pitch not defined for parameter: Sound in file: @"},
      // The name as written is looked up for attributes, so another letter case loses them.
      {"<Soundscapes><SCAPE id=1/>", 4, "Attribute: id not defined for section: SCAPE in file: @"},
      {"<Soundscapes><a <b>", 2, "Unexpected '<'"},
      {"<Soundscapes><Scape id=%s%n/>", 0, ""},
  };

  TextFileFolder aFolder;
  for (const ErrorCase& aCase : aCases) {
    SCOPED_TRACE(aCase.mText);
    const std::string aName = aFolder.Write("e.xml", aCase.mText);
    XMLConfig aConfig;
    DefineSchema(aConfig);
    EXPECT_EQ(aConfig.LoadFile(aName), aCase.mCode);
    std::string anExpected = aCase.mMessage;
    size_t anAt = anExpected.find('@');
    // No message holds more than one "@", so replacing the first is enough. Messages without one
    // are compared as they stand.
    if (anAt != std::string::npos) anExpected.replace(anAt, 1, aName);
    EXPECT_EQ(Narrow(aConfig.GetErrorText()), anExpected);
  }

  // A NUL inside a quoted tag name once matched the schema's name and was written back unreadable.
  XMLConfig aNulName;
  DefineSchema(aNulName);
  // The length is given because a plain literal would end at the NUL. The 16 characters are "<",
  // the 11 of Soundscapes, a quote, the NUL, a quote and ">".
  const std::string aNulFile = aFolder.Write("nul.xml", std::string("<Soundscapes\"\0\">", 16));
  EXPECT_EQ(aNulName.LoadFile(aNulFile), 3);

  XMLConfig aConfig;
  const std::string aMissing = aFolder.PathOf("none.xml");
  EXPECT_EQ(aConfig.LoadFile(aMissing), 1);
  EXPECT_EQ(Narrow(aConfig.GetErrorText()), "Unable to open file " + aMissing);
}

TEST(XMLConfigTest, SavedFilesLoadAgain) {
  TextFileFolder aFolder;
  XMLConfig aConfig;
  DefineSchema(aConfig);
  // The input starts with a UTF-8 byte order mark and has a lone "=" before a ">". Two values end
  // in a slash inside their quotes, which must not be taken for the slash of a self-closing tag.
  ASSERT_EQ(aConfig.LoadFile(aFolder.Write("in.xml",
                                           "\xEF\xBB\xBF<Soundscapes=\"Main set\"><Scape id=\"dir/\" "
                                           "=><Sound file=\"a&amp;b &lt;&quot;c&quot;&gt;\" "
                                           "volume=\"caf\xC3\xA9 /\"/></Scape></Soundscapes=\"Main set\">")),
            0)
      << Narrow(aConfig.GetErrorText());

  const std::string anOut = aFolder.PathOf("out.xml");
  ASSERT_TRUE(aConfig.SaveFile(anOut));

  XMLConfig aReloaded;
  DefineSchema(aReloaded);
  ASSERT_EQ(aReloaded.LoadFile(anOut), 0) << Narrow(aReloaded.GetErrorText());
  XMLSection* aRoot = aReloaded.mRoot;
  ASSERT_NE(aRoot, nullptr);
  // Comparing the whole maps also covers the value on the tag itself, "Main set", which has a
  // space and needs its quotes again when saved.
  EXPECT_EQ(aRoot->mDescription->mAttributes, aConfig.mRoot->mDescription->mAttributes);
  ASSERT_EQ(aRoot->GetNumSections(), 1);
  EXPECT_EQ(aRoot->mSubSections[0]->mDescription->GetAttribute(L"id", L""), L"dir/");
  ASSERT_EQ(aRoot->mSubSections[0]->mParameters.size(), 1u);
  EXPECT_EQ(aRoot->mSubSections[0]->mParameters[0]->mAttributes,
            (BorlLib::XMLAttributeMap{{L"file", L"a&b <\"c\">"}, {L"volume", L"caf\u00e9 /"}}));

  // Text the reader would take as markup: an "=" inside a value, a section name ending in a slash.
  XMLConfig aTricky;
  DefineSchema(aTricky);
  // &#47; is a slash and &#61; an equals sign. Written back bare, the name x/ would give
  // <Scape=x/>, which reads as a self-closing tag with the value x.
  ASSERT_EQ(aTricky.LoadFile(aFolder.Write("tricky.xml",
                                           "<Soundscapes=top&#47;><Scape=x&#47;><Sound file=\"a=b\" "
                                           "volume=\"&#61;\"/></Scape=x&#47;></Soundscapes=top&#47;>")),
            0)
      << Narrow(aTricky.GetErrorText());
  ASSERT_TRUE(aTricky.SaveFile(anOut));
  XMLConfig aTrickyReloaded;
  DefineSchema(aTrickyReloaded);
  ASSERT_EQ(aTrickyReloaded.LoadFile(anOut), 0) << Narrow(aTrickyReloaded.GetErrorText());
  ASSERT_EQ(aTrickyReloaded.mRoot->GetNumSections(), 1);
  const XMLSection* aScape = aTrickyReloaded.mRoot->mSubSections[0];
  EXPECT_EQ(aScape->mDescription->GetAttribute(BorlLib::XMLCONFIG_RESERVED_ATTRIB, L""), L"x/");
  ASSERT_EQ(aScape->mParameters.size(), 1u);
  EXPECT_EQ(aScape->mParameters[0]->mAttributes,
            (BorlLib::XMLAttributeMap{{L"file", L"a=b"}, {L"volume", L"="}}));

  // Nothing to write is success; a folder that does not exist is failure.
  XMLConfig anEmpty;
  EXPECT_TRUE(anEmpty.SaveFile(aFolder.PathOf("never.xml")));
  EXPECT_FALSE(aConfig.SaveFile(aFolder.PathOf("no/such/folder.xml")));
}

// Inputs the fuzzer found whose saved form did not load again as it was.
TEST(XMLConfigTest, FuzzedFilesSurviveSaving) {
  // Section descriptions are XMLParameter objects too, so one comparison serves both sections and
  // parameters. Names must agree in letter case as well.
  const auto SameParameter = [](const XMLParameter* theA, const XMLParameter* theB) {
    return theA->mName == theB->mName && theA->mAttributes == theB->mAttributes;
  };
  // Each input leaves at least its root open. Loading accepts that, and saving has to supply end
  // tags that the reader then matches.
  const char* const kInputs[] = {
      // The root is left open; the end tag that saving adds must match the name with its slash.
      "<?xml version=\"1.0\"?>\n<Soundscapes=M/Soun#scapes=Main>\n",
      "<Soundscapes=a/b><Scape=/c/d/ id=1><Sound file=2>",
      // An attribute value that ends the tag was decoded twice: "&;" became "&".
      "<Soundscapes><Sound file=\"&;;\">",
      // A parameter's extra with a control character: the end that closing adds was refused.
      "<Soundscapes><Sound=\"\x01\">",
  };
  TextFileFolder aFolder;
  for (const char* anInput : kInputs) {
    SCOPED_TRACE(anInput);
    XMLConfig aConfig;
    DefineSchema(aConfig);
    ASSERT_EQ(aConfig.LoadFile(aFolder.Write("in.xml", anInput)), 0) << Narrow(aConfig.GetErrorText());
    ASSERT_TRUE(aConfig.SaveFile(aFolder.PathOf("out.xml")));
    XMLConfig aReloaded;
    DefineSchema(aReloaded);
    ASSERT_EQ(aReloaded.LoadFile(aFolder.PathOf("out.xml")), 0) << Narrow(aReloaded.GetErrorText());
    ASSERT_TRUE(SameParameter(aConfig.mRoot->mDescription, aReloaded.mRoot->mDescription));
    // The counts are asserted, not just expected, because the loops below index both trees with
    // the same numbers.
    ASSERT_EQ(aConfig.mRoot->mParameters.size(), aReloaded.mRoot->mParameters.size());
    for (size_t j = 0; j < aConfig.mRoot->mParameters.size(); j++)
      EXPECT_TRUE(SameParameter(aConfig.mRoot->mParameters[j], aReloaded.mRoot->mParameters[j]));
    ASSERT_EQ(aConfig.mRoot->GetNumSections(), aReloaded.mRoot->GetNumSections());
    // One level below the root is enough, as none of the inputs nests sections deeper.
    for (int i = 0; i < aConfig.mRoot->GetNumSections(); i++) {
      const XMLSection* aSection = aConfig.mRoot->mSubSections[i];
      const XMLSection* anAgain = aReloaded.mRoot->mSubSections[i];
      EXPECT_TRUE(SameParameter(aSection->mDescription, anAgain->mDescription));
      ASSERT_EQ(aSection->mParameters.size(), anAgain->mParameters.size());
      for (size_t j = 0; j < aSection->mParameters.size(); j++)
        EXPECT_TRUE(SameParameter(aSection->mParameters[j], anAgain->mParameters[j]));
    }
  }
}

TEST(XMLConfigTest, DeepNestingIsRefused) {
  TextFileFolder aFolder;
  // The root is level 1, so the loop starts at 1: a depth of 3 gives Soundscapes and two Scape
  // tags. Nothing is closed, so every level is still open at the end.
  const auto Nested = [](int theDepth) {
    std::string aText = "<Soundscapes>";
    for (int i = 1; i < theDepth; i++) aText += "<Scape>";
    return aText;
  };

  XMLConfig aDeepest;
  DefineSchema(aDeepest);
  // 256 levels is the deepest tree accepted, and saving it must work too. The next level, 257, is
  // the first refused.
  ASSERT_EQ(aDeepest.LoadFile(aFolder.Write("deepest.xml", Nested(256))), 0)
      << Narrow(aDeepest.GetErrorText());
  EXPECT_TRUE(aDeepest.SaveFile(aFolder.PathOf("out.xml")));

  // Saving and freeing such a tree recursed once per level and overflowed the stack.
  for (int aDepth : {257, 20000}) {
    // Declared inside the loop, so each round also frees the part of the tree built before the
    // refusal.
    XMLConfig aConfig;
    DefineSchema(aConfig);
    const std::string aName = aFolder.Write("deep.xml", Nested(aDepth));
    EXPECT_EQ(aConfig.LoadFile(aName), 2);
    EXPECT_EQ(Narrow(aConfig.GetErrorText()), "Sections nested too deeply at: Scape, in file: " + aName);
  }
}
