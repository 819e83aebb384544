// Reading the resource manifest: error texts with line and file, attributes into record fields, defaults
// that carry over, and re-parsing over existing records.
#include "FaynAppFramework/Resources/ManifestCompiler.h"
#include "ManifestFolder.h"
#include "Support/TestResourceManager.h"

#include <functional>

using Fayn::ResourceManager;
using TestSupport::TestResourceManager;

namespace {

// The body goes from line 2 on, between the root's tags.
std::string Manifest(const std::string& theBody) {
  return "<ResourceManifest>\n" + theBody + "</ResourceManifest>\n";
}

// GoogleTest builds a new fixture for each test, so records and errors do not pass from one test
// to the next. The manager is a member here and the folder sits in the base class, so the manager
// is destroyed before the folder.
class ManifestTest : public ManifestFolderTest {
 protected:
  // Goes through the shared mManager, so a second call in the same test meets the records,
  // defaults and error text left by the first one. Tests use that on purpose to check what carries
  // over.
  bool Parse(const std::string& theText, const std::string& theName = "resources.xml") {
    Write(theName, theText);
    return mManager.ParseResourcesFile(Path(theName));
  }
  // The folder's place is known only at run time, so the expected ending is built from the same
  // Path that was parsed. The name must be the one given to Parse or Write.
  std::string InFile(const std::string& theName = "resources.xml") {
    return " in File '" + Path(theName) + "'";
  }

  // Asking for the image type is what makes the downcast valid. A null result passes through the
  // cast unchanged, so tests can compare the answer with nullptr to learn whether an id was filed.
  ResourceManager::ImageRes* Image(const std::string& theId) {
    return static_cast<ResourceManager::ImageRes*>(
        mManager.GetBaseRes(ResourceManager::ResType_Image, theId));
  }

  TestResourceManager mManager;
};

// Checks the whole text for each bad manifest, since line and file are part of the message. The
// last part covers a file that cannot be opened, where the path is in the message itself.
TEST_F(ManifestTest, BadManifestsGiveTheirTextWithLineAndFile) {
  struct Case {
    const char* mName;
    std::string mText;
    std::string mError;  // followed by the file, when it is not empty
  };
  const Case kCases[] = {
      {"wrong root", "<Manifest>\n</Manifest>\n", "Expecting ResourceManifest tag on Line 1"},
      {"no tag at all", "  \n", "Expecting ResourceManifest tag on Line 2"},
      {"group without id", Manifest("<Resources>\n</Resources>\n"), "No id specified. on Line 2"},
      {"unknown section", Manifest("<Stuff/>\n"), "Invalid Section 'Stuff' on Line 2"},
      {"unknown element in a group", Manifest("<Resources id='a'>\n<Picture path='x'/>\n</Resources>\n"),
       "Invalid Section 'Picture' on Line 3"},
      {"text in a group", Manifest("<Resources id='a'>\njunk\n<Image path='x'/>\n</Resources>\n"),
       "Element Not Expected 'junk' on Line 4"},
      {"text between groups", Manifest("stray<Resources id='a'/>\n"),
       "Element Not Expected 'stray' on Line 2"},
      {"child element", Manifest("<Resources id='a'>\n<Image path='x'>\n<Image path='y'/>\n</Image>\n"),
       "Unexpected element found. on Line 4"},
      {"no path", Manifest("<Resources id='a'>\n<Sound id='s'/>\n</Resources>\n"),
       "No path specified. on Line 3"},
      {"empty path", Manifest("<Resources id='a'>\n<Font path=''/>\n</Resources>\n"),
       "No path specified. on Line 3"},
      {"same id twice",
       Manifest("<Resources id='a'>\n<Image path='x'/>\n<Image path='d/x.png'/>\n</Resources>\n"),
       "Resource already defined. on Line 4"},
      {"cube map of 4 cells", Manifest("<Resources id='a'>\n<Image path='x' cubemap rows='2' cols='2'/>\n"),
       "Invalid CubeMap definition; must have 6 cells (check rows & cols values). on Line 3"},
      {"volume map of 3 cells", Manifest("<Resources id='a'>\n<Image path='x' volumemap cols='3'/>\n"),
       "Invalid VolumeMap definition; must have a pow2 cell count (check rows & cols values). on Line 3"},
      {"unknown animation", Manifest("<Resources id='a'>\n<Image path='x' anim='bounce'/>\n"),
       "Invalid animation type. on Line 3"},
      {"rows of 0", Manifest("<Resources id='a'>\n<Image path='x' rows='0'/>\n"),
       "Invalid rows/cols value; must be 1 to 4096. on Line 3"},
      {"negative cols", Manifest("<Resources id='a'>\n<Image path='x' cols='-2'/>\n"),
       "Invalid rows/cols value; must be 1 to 4096. on Line 3"},
      {"huge cols", Manifest("<Resources id='a'>\n<Image path='x' cols='99999999999'/>\n"),
       "Invalid rows/cols value; must be 1 to 4096. on Line 3"},
      {"system font without size", Manifest("<Resources id='a'>\n<Font path='!sys:Sans'/>\n"),
       "SysFont needs point size on Line 3"},
      {"system font of size 0", Manifest("<Resources id='a'>\n<Font path='!sys:Sans' size='0'/>\n"),
       "SysFont needs point size on Line 3"},
      {"mismatched end tag", Manifest("<Resources id='a'>\n</Other>\n"),
       "End 'Other' Doesn't Match Start 'Resources' on Line 3"},
      {"cut off inside a group", "<ResourceManifest>\n<Resources id='a'>\n<Image path='x'/>\n",
       "Unexpected End of File inside 'Resources' on Line 4"},
      {"cut off after the last group", "<ResourceManifest>\n<Resources id='a'>\n</Resources>\n",
       "Unexpected End of File inside 'ResourceManifest' on Line 4"},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    // The first error stays in a manager, so a shared one would answer every later row with the
    // text of the first. Rows also reuse the id x, which would clash in one manager.
    TestResourceManager aManager;
    Write("bad.xml", aCase.mText);
    EXPECT_FALSE(aManager.ParseResourcesFile(Path("bad.xml")));
    EXPECT_TRUE(aManager.HadError());
    EXPECT_EQ(aManager.GetErrorText(), aCase.mError + InFile("bad.xml"));
    // A failed parse must reset this pointer as a good one does, or the manager would keep
    // pointing at a parser for a file it has finished with.
    EXPECT_EQ(aManager.mXMLParser, nullptr);
  }

  // A file that does not open has neither line nor file.
  TestResourceManager aManager;
  EXPECT_FALSE(aManager.ParseResourcesFile(Path("missing.xml")));
  EXPECT_EQ(aManager.GetErrorText(), "Resource file not found: " + Path("missing.xml"));
}

TEST_F(ManifestTest, TheFirstErrorStaysAndRecordsFiledBeforeItStay) {
  EXPECT_FALSE(Parse(Manifest("<Resources id='a'>\n<Image path='x'/>\n<Image/>\n<Bad/>\n</Resources>\n")));
  EXPECT_EQ(mManager.GetErrorText(), "No path specified. on Line 4" + InFile());
  // Nothing is rolled back on failure: the image read before the bad element can still be looked
  // up although the parse answered false.
  EXPECT_NE(Image("x"), nullptr);
  // Fail answers false even when it drops its text, so a caller can return its result directly
  // whether or not an earlier error is already held.
  EXPECT_FALSE(mManager.Fail("later"));
  EXPECT_EQ(mManager.GetErrorText(), "No path specified. on Line 4" + InFile());
  // A sound file parsed after an uncleared error still answers false.
  EXPECT_FALSE(Parse(Manifest(""), "empty.xml"));
}

// The root check notes its error without ending the parse. The caller therefore gets false
// together with usable records, and must not take false to mean that nothing was filed.
TEST_F(ManifestTest, AWrongRootStillFilesTheGroupsAfterIt) {
  EXPECT_FALSE(Parse("<Other>\n<Resources id='g'>\n<Image path='a'/>\n</Resources>\n</Other>\n"));
  EXPECT_EQ(mManager.GetErrorText(), "Expecting ResourceManifest tag on Line 1" + InFile());
  EXPECT_NE(Image("a"), nullptr);
}

TEST_F(ManifestTest, ImageAttributesFillTheRecord) {
  using Check = std::function<void(const ResourceManager::ImageRes&)>;
  // Pairs an attribute string with a check on the finished record. The check takes a const record,
  // so it can only look at what the parse produced.
  struct Case {
    const char* mAttributes;
    Check mCheck;
  };
  // Each attribute string is put behind path='pic.png' in a group whose default path is images.
  // The first row is empty and so pins down the defaults that the other rows depart from.
  const Case kCases[] = {
      {"",
       [](auto& r) {
         // These two flags are on unless the manifest turns them off, which is why their
         // attributes are the negative nopal and noalpha. The flags below start off and are turned
         // on by naming them.
         EXPECT_TRUE(r.mPalletize && r.mAutoFindAlpha);
         EXPECT_FALSE(r.mA4R4G4B4 || r.mA8R8G8B8 || r.mDDSurface || r.mPurgeBits || r.mDither16 ||
                      r.mMinimizeSubdivisions || r.mCubeMap || r.mVolumeMap || r.mNoTriRep);
         EXPECT_EQ(r.mAlphaColor, 0xFFFFFFu);
         EXPECT_EQ(r.mRows, 1);
         EXPECT_EQ(r.mCols, 1);
         EXPECT_EQ(r.mOffset, Fayn::Point(0, 0));
         EXPECT_EQ(r.mAnimInfo.mType, Fayn::AnimType_None);
         EXPECT_EQ(r.mAnimInfo.mCelCount, 1);
         EXPECT_TRUE(r.mVariant.empty() && r.mAlphaImage.empty() && r.mAlphaGridImage.empty());
       }},
      // Flags count by their presence, whatever their value.
      {"nopal='0' a4r4g4b4 a8r8g8b8='false' ddsurface dither16 minsubdivide noalpha notrirep",
       [](auto& r) {
         // nopal='0' still clears mPalletize, and a8r8g8b8='false' further down still sets its
         // flag. Leaving the attribute out is the only way to keep the default.
         EXPECT_FALSE(r.mPalletize || r.mAutoFindAlpha);
         EXPECT_TRUE(r.mA4R4G4B4 && r.mA8R8G8B8 && r.mDDSurface && r.mDither16 && r.mMinimizeSubdivisions &&
                     r.mNoTriRep);
       }},
      {"noquadrep", [](auto& r) { EXPECT_TRUE(r.mNoTriRep); }},
      {"nobits", [](auto& r) { EXPECT_TRUE(r.mPurgeBits); }},
      {"nobits3d", [](auto& r) { EXPECT_TRUE(r.mPurgeBits); }},  // 3D acceleration is always on
      {"nobits2d", [](auto& r) { EXPECT_FALSE(r.mPurgeBits); }},
      {"alphacolor='ff8000'", [](auto& r) { EXPECT_EQ(r.mAlphaColor, 0xFF8000u); }},
      {"alphacolor='0x12'", [](auto& r) { EXPECT_EQ(r.mAlphaColor, 0x12u); }},
      {"alphacolor='zz'", [](auto& r) { EXPECT_EQ(r.mAlphaColor, 0xFFFFFFu); }},
      {"x=' -12' y='7px'", [](auto& r) { EXPECT_EQ(r.mOffset, Fayn::Point(-12, 7)); }},
      {"variant='Hot' alphaimage='a_.png' alphagrid='g.png'",
       [](auto& r) {
         EXPECT_EQ(r.mVariant, "Hot");
         // The default path goes in front of both alpha file names as it does for the main image,
         // so a_.png becomes images/a_.png. The variant is not a path and is kept as written.
         EXPECT_EQ(r.mAlphaImage, "images/a_.png");
         EXPECT_EQ(r.mAlphaGridImage, "images/g.png");
       }},
      // The cel count is the larger of rows and cols, not their product.
      {"rows='2' cols='3' anim='LOOP'",
       [](auto& r) {
         // The animation name is matched without regard to case: LOOP here, PingPong and once in
         // the rows below.
         EXPECT_EQ(r.mAnimInfo.mType, Fayn::AnimType_Loop);
         EXPECT_EQ(r.mAnimInfo.mCelCount, 3);
         // Three cels at the default delay of 1 each give a total of 3.
         EXPECT_EQ(r.mAnimInfo.mTotalTime, 3);
       }},
      {"cols='3' anim='PingPong' framedelay='5'",
       [](auto& r) {
         EXPECT_EQ(r.mAnimInfo.mType, Fayn::AnimType_PingPong);
         // Three cels run forward as 0, 1, 2 and then back through 1 only. Neither end is listed
         // twice, so the cycle has four steps rather than six.
         EXPECT_EQ(r.mAnimInfo.mFrameMap, (std::vector<int32_t>{0, 1, 2, 1}));
         // Four steps of the frame map at a delay of 5 give 20; counting the three cels would give
         // 15.
         EXPECT_EQ(r.mAnimInfo.mTotalTime, 20);
       }},
      {"cols='3' anim='once' perframedelay='4,,6' begindelay='9' enddelay='8'",
       [](auto& r) {
         EXPECT_EQ(r.mAnimInfo.mType, Fayn::AnimType_Once);
         // Three entries are read from '4,,6'. The begin delay 9 takes the place of the first and
         // the end delay 8 that of the last, while the empty middle entry ends up as 1 and not 0.
         EXPECT_EQ(r.mAnimInfo.mPerFrameDelays, (std::vector<int32_t>{9, 1, 8}));
       }},
      {"cols='4' anim='loop' framemap='3, 2,1'",
       [](auto& r) {
         EXPECT_EQ(r.mAnimInfo.mFrameMap, (std::vector<int32_t>{3, 2, 1}));
         // A frame map decides the cel count by its own length: three entries give 3, although
         // cols says 4. The blank after the first comma does no harm to the number behind it.
         EXPECT_EQ(r.mAnimInfo.mCelCount, 3);
       }},
      // Without an animation its settings are not read.
      {"anim='none' framedelay='5'", [](auto& r) { EXPECT_EQ(r.mAnimInfo.mFrameDelay, 1); }},
      {"cubemap rows='2' cols='3'", [](auto& r) { EXPECT_TRUE(r.mCubeMap); }},
      {"volumemap rows='1' cols='4'", [](auto& r) { EXPECT_TRUE(r.mVolumeMap); }},
      {"cubemap volumemap rows='3' cols='2'", [](auto& r) { EXPECT_TRUE(r.mCubeMap && r.mVolumeMap); }},
      {"rows='4096' cols='4096'", [](auto& r) { EXPECT_EQ(r.mRows * r.mCols, 4096 * 4096); }},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mAttributes);
    // Every row defines the id pic, so a shared manager would stop at the second row with
    // "Resource already defined."
    TestResourceManager aManager;
    // The space before the closing slash keeps a flag without a value, such as notrirep at the end
    // of its row, apart from the slash.
    Write("image.xml", Manifest("<Resources id='a'>\n<SetDefaults path='images'/>\n<Image path='pic.png' " +
                                std::string(aCase.mAttributes) + " />\n</Resources>\n"));
    ASSERT_TRUE(aManager.ParseResourcesFile(Path("image.xml"))) << aManager.GetErrorText();
    // Without an id attribute the id is the file name without its extension, so pic.png is found
    // as pic. Type 0 is the image type, which the cast relies on.
    auto* aRes = static_cast<ResourceManager::ImageRes*>(aManager.GetBaseRes(0, "pic"));
    // A failed ASSERT leaves the whole test, not just this row, so the check below never gets a
    // null record.
    ASSERT_NE(aRes, nullptr);
    aCase.mCheck(*aRes);
  }
}

TEST_F(ManifestTest, PathsIdsAndTheOtherTypes) {
  // Each SetDefaults acts on the elements after it until the next one replaces it. The separators
  // at the ends vary on purpose: 'images\' still joins as images/, and the prefix 'SOUND_/' loses
  // its slash and gives SOUND_boom.
  ASSERT_TRUE(
      Parse(Manifest("<Resources id='Init'>\n"
                     "<SetDefaults path='images\\' idprefix='IMAGE_'/>\n"
                     "<Image path='ball.png'/>\n"
                     "<Image path='sub/ball.png' id='BALL'/>\n"
                     "<Image path='!program' id='MADE'/>\n"
                     "<Image path='!ref:BALL' id='ALIAS'/>\n"
                     "<Image path='.hidden' id='DOT'/>\n"
                     "<SetDefaults path='sounds/' idprefix='SOUND_/'/>\n"
                     "<Sound path='boom.ogg' volume='0.5' pan='-300'/>\n"
                     "<Sound path='hum.ogg' volume='1e999' pan='x'/>\n"
                     "<Sound path='nan.ogg' volume='nan'/>\n"
                     "<SetDefaults path='fonts' idprefix='FONT_'/>\n"
                     "<Font path='!sys:Deja Vu' id='SYS' size='12' bold underline />\n"
                     "<Font path='main.txt' id='MAIN' image='fonts/main.png' tags='a, b' size='0'/>\n"
                     "<TavrinAnim path='frog.pam' id='FROG'/>\n"
                     "<PIEffect path='boom.ppf' id='FROG'/>\n"
                     "</Resources>\n")))
      << mManager.GetErrorText();

  struct Case {
    int mType;
    const char* mId;
    const char* mPath;
    bool mFromProgram;
  };
  // The prefix also goes in front of ids written out in the manifest, so BALL becomes IMAGE_BALL.
  // Ids differ by case, which keeps IMAGE_ball and IMAGE_BALL apart, and need be unique only
  // within a type, so FONT_FROG can be both type 3 and type 4. Paths starting with !program or
  // !ref: get no default path, and a !sys: font keeps only the name after the marker.
  const Case kCases[] = {
      {0, "IMAGE_ball", "images/ball.png", false}, {0, "IMAGE_BALL", "images/sub/ball.png", false},
      {0, "IMAGE_MADE", "!program", true},         {0, "IMAGE_ALIAS", "!ref:BALL", false},
      {0, "IMAGE_DOT", "images/.hidden", false},   {1, "SOUND_boom", "sounds/boom.ogg", false},
      {2, "FONT_SYS", "Deja Vu", false},           {2, "FONT_MAIN", "fonts/main.txt", false},
      {3, "FONT_FROG", "fonts/frog.pam", false},   {4, "FONT_FROG", "fonts/boom.ppf", false},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mId);
    ResourceManager::BaseRes* aRes = mManager.GetBaseRes(aCase.mType, aCase.mId);
    ASSERT_NE(aRes, nullptr);
    EXPECT_EQ(aRes->mPath, aCase.mPath);
    EXPECT_EQ(aRes->mFromProgram, aCase.mFromProgram);
    EXPECT_EQ(aRes->mResGroup, "Init");
    EXPECT_EQ(aRes->mParent, &mManager);
    // Parsing files records without loading anything, so no reference may be held yet.
    EXPECT_EQ(aRes->mRefCount, 0);
  }
  // The attribute map keeps the manifest's own text: the default path images/ that is in mPath is
  // missing here.
  EXPECT_EQ(mManager.GetImageAttributes("IMAGE_BALL").at(L"path"), L"sub/ball.png");

  auto* aBoom = static_cast<ResourceManager::SoundRes*>(mManager.GetBaseRes(1, "SOUND_boom"));
  EXPECT_EQ(aBoom->mVolume, 0.5);
  EXPECT_EQ(aBoom->mPanning, -300);
  EXPECT_EQ(aBoom->mSoundId, -1);
  // A volume that is not a finite number, or a pan that is not a number, counts as not set.
  for (const char* anId : {"SOUND_hum", "SOUND_nan"}) {
    auto* aSound = static_cast<ResourceManager::SoundRes*>(mManager.GetBaseRes(1, anId));
    // 1e999 is too large for a double and nan is no finite value, so neither may reach the record;
    // -1 is what a sound without a volume holds.
    EXPECT_EQ(aSound->mVolume, -1.0) << anId;
    EXPECT_EQ(aSound->mPanning, 0) << anId;
  }

  auto* aSys = static_cast<ResourceManager::FontRes*>(mManager.GetBaseRes(2, "FONT_SYS"));
  EXPECT_TRUE(aSys->mSysFont && aSys->mBold && aSys->mUnderline);
  EXPECT_FALSE(aSys->mItalic || aSys->mShadow);
  EXPECT_EQ(aSys->mSize, 12);
  auto* aMain = static_cast<ResourceManager::FontRes*>(mManager.GetBaseRes(2, "FONT_MAIN"));
  // A size of 0 is accepted for a font read from a file. Only a !sys: font must give a point size,
  // and there 0 is an error.
  EXPECT_FALSE(aMain->mSysFont);
  // Unlike the alpha images of an image record, a font's image path does not get the default path;
  // otherwise it would read fonts/fonts/main.png here.
  EXPECT_EQ(aMain->mImagePath, "fonts/main.png");
  EXPECT_EQ(aMain->mTags, "a, b");

  // Group lists keep manifest order.
  ResourceManager::ResList& aGroup = mManager.mResGroupMap["init"];
  // Five images, three sounds, two fonts, one animation and one effect make 12; SetDefaults files
  // nothing. The group was written as Init, so the map lookup ignores case. The size is asserted
  // first because front and back need a list that is not empty.
  ASSERT_EQ(aGroup.size(), 12u);
  EXPECT_EQ(aGroup.front()->mId, "IMAGE_ball");
  EXPECT_EQ(aGroup.back()->mId, "FONT_FROG");
}

TEST_F(ManifestTest, DefaultsCarryOverGroupsAndFilesAndGroupsMergeIgnoringCase) {
  ASSERT_TRUE(
      Parse(Manifest("<Resources id='Main'>\n<SetDefaults path='art' idprefix='IMG_'/>\n"
                     "<Image path='a.png'/>\n</Resources>\n"
                     "<Resources id='Other'>\n<Image path='b.png'/>\n</Resources>\n"
                     "<Resources id='main'>\n<Image path='c.png'/>\n</Resources>\n")));
  // This file has no SetDefaults, so the path and prefix expected for d can only come from the
  // file parsed before it.
  ASSERT_TRUE(Parse(Manifest("<Resources id='MAIN'>\n<Image path='d.png'/>\n</Resources>\n"), "more.xml"));
  EXPECT_EQ(Image("IMG_b")->mPath, "art/b.png");
  EXPECT_EQ(Image("IMG_d")->mPath, "art/d.png");
  // Main, main and MAIN share one entry and Other is the second. A map that told the spellings
  // apart would hold four.
  EXPECT_EQ(mManager.mResGroupMap.size(), 2u);
  std::vector<std::string> anIds;
  for (auto* aRes : mManager.mResGroupMap["Main"]) anIds.push_back(aRes->mId);
  // Merged elements append to the one list in reading order, across the second file too, so
  // loading the group follows that order.
  EXPECT_EQ(anIds, (std::vector<std::string>{"IMG_a", "IMG_c", "IMG_d"}));
  // Records keep the spelling of the element that defined them; every spelling counts them.
  EXPECT_EQ(Image("IMG_d")->mResGroup, "MAIN");
  EXPECT_EQ(mManager.GetNumResources("main"), 3);

  // An empty default path resets it, rather than naming the root folder.
  ASSERT_TRUE(
      Parse(Manifest("<Resources id='x'>\n<SetDefaults path=''/>\n<Image path='e.png'/>\n</Resources>\n"),
            "reset.xml"));
  // Only the path was reset, so the prefix IMG_ from the first file is still in the id.
  EXPECT_EQ(Image("IMG_e")->mPath, "e.png");
}

TEST_F(ManifestTest, ReadIntVectorReadsEveryCommaSeparatedNumber) {
  struct Case {
    const wchar_t* mText;
    std::vector<int> mValues;
  };
  // The number of values is one more than the number of commas: an empty text gives a single 0,
  // and the comma at the end of " -3, 4x," adds a third value of 0. Leading blanks are skipped,
  // and reading stops at the first character that is not part of the number, so 4x gives 4.
  const Case kCases[] = {
      {L"10,20,30", {10, 20, 30}}, {L"", {0}}, {L"5,,7", {5, 0, 7}}, {L" -3, 4x,", {-3, 4, 0}}};
  // Starts with a value and is reused for every row, so a function that added to the vector
  // instead of replacing its content would fail.
  std::vector<int> aValues{99};
  for (const Case& aCase : kCases) {
    Fayn::ReadIntVector(aCase.mText, aValues);
    EXPECT_EQ(aValues, aCase.mValues);
  }
}

TEST_F(ManifestTest, AReparseUpdatesKnownRecordsInPlaceAndUnloadsDroppedOnes) {
  ASSERT_TRUE(
      Parse(Manifest("<Resources id='g'>\n<Image path='a.png' x='3' variant='v' anim='loop' cols='2'/>\n"
                     "<Image path='b.png'/>\n<Sound path='s.ogg' volume='0.25'/>\n</Resources>\n")));
  // Both pointers are held across the re-parse to show that records are updated where they are.
  // Code that keeps record pointers depends on their not being created anew.
  ResourceManager::ImageRes* anA = Image("a");
  ResourceManager::ImageRes* aB = Image("b");
  Fayn::Image* aGlobalB = nullptr;
  // Registered before the load, so that the load writes the image into the global and the re-parse
  // has something to clear.
  mManager.RegisterGlobalPtr("b", &aGlobalB);
  ASSERT_NE(mManager.LoadImageA("b").GetDDImage(), nullptr);
  ASSERT_NE(aGlobalB, nullptr);

  // Compared with the first file, b is dropped, c and d are new, and a and s keep their ids under
  // other paths. The variant, the offset, the animation and the volume are left out to see which
  // of them survive.
  Write("new.xml", Manifest("<Resources id='other'>\n<Image path='c.png'/>\n</Resources>\n"
                            "<Resources id='g'>\n<Image path='new/a.png' id='a'/>\n<Image path='d.png'/>\n"
                            "<Sound path='s2.ogg' id='s'/>\n</Resources>\n"));
  EXPECT_TRUE(mManager.ReparseResourcesFile(Path("new.xml"))) << mManager.GetErrorText();
  EXPECT_FALSE(mManager.HadError());
  // The known id keeps its record, group and place, takes the new path and the attributes the parse always
  // sets; those set only when present are kept.
  EXPECT_EQ(Image("a"), anA);
  EXPECT_EQ(anA->mPath, "new/a.png");
  EXPECT_EQ(anA->mResGroup, "g");
  EXPECT_EQ(anA->mOffset, Fayn::Point(0, 0));
  EXPECT_EQ(anA->mAnimInfo.mType, Fayn::AnimType_None);
  EXPECT_EQ(anA->mVariant, "v");
  // The attribute map is replaced as a whole and not merged, so the x from the first file is gone,
  // although the variant field it came with is kept.
  EXPECT_EQ(mManager.GetImageAttributes("a").count(L"x"), 0u);
  EXPECT_EQ(static_cast<ResourceManager::SoundRes*>(mManager.GetBaseRes(1, "s"))->mVolume, 0.25);
  EXPECT_EQ(mManager.mResGroupMap["g"].front(), anA);
  EXPECT_EQ(mManager.mResGroupMap["g"].size(), 4u);  // a, b, s and the new d
  // The dropped record stays, unloaded, its global cleared.
  EXPECT_EQ(Image("b"), aB);
  EXPECT_EQ(aB->mImage.GetDDImage(), nullptr);
  EXPECT_EQ(aGlobalB, nullptr);
  // The permission to meet known ids must end with the re-parse. Left on, it would let an ordinary
  // parse accept the same id twice without an error.
  EXPECT_FALSE(mManager.mAllowAlreadyDefinedResources);

  // Within a re-parsed file an id defined twice merges without an error.
  Write("twice.xml",
        Manifest("<Resources id='g'>\n<Image path='a.png'/>\n<Image path='x/a.png'/>\n</Resources>\n"));
  EXPECT_TRUE(mManager.ReparseResourcesFile(Path("twice.xml")));
  // With two definitions in one file the later one wins: the path goes from new/a.png to a.png and
  // then to x/a.png.
  EXPECT_EQ(anA->mPath, "x/a.png");
}

TEST_F(ManifestTest, GeneratorSettingsComeFromTheRegistrationOfExactlyThatPath) {
  // Two registrations name the same path to show that the later one counts. They are objects on
  // the stack and stay alive until the parse below has looked them up.
  Fayn::AutoInitManifestCompiler aFirst(Path("gen.xml"), "tools/gen", "props.txt", 80);
  Fayn::AutoInitManifestCompiler aSecond(Path("gen.xml"), "tools/gen2", "props2.txt", 81);
  // Registered last but for another path, so it would show up below if the lookup took the newest
  // entry without comparing paths.
  Fayn::AutoInitManifestCompiler anOther("properties\\resources.xml", "x", "y", 1);
  ASSERT_TRUE(Parse(Manifest(""), "gen.xml"));
  EXPECT_EQ(mManager.mManifestCompilerPath, "tools/gen2");
  EXPECT_EQ(mManager.mManifestCompilerPropsPath, "props2.txt");
  EXPECT_EQ(mManager.mManifestCompilerVersion, 81);
  EXPECT_EQ(mManager.mResourceManifestPath, Path("gen.xml"));

  // A new manager is needed because mManager already holds the settings found for gen.xml.
  TestResourceManager aManager;
  Write("other.xml", Manifest(""));
  EXPECT_TRUE(aManager.ParseResourcesFile(Path("other.xml")));
  EXPECT_TRUE(aManager.mManifestCompilerPath.empty());
}

}  // namespace
