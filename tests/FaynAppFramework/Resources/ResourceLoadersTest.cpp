// The loaders on small generated files: art-size folders, aliases, shared paths, alpha images and grids,
// the palette step, sound settings, and the animation and particle effect loads with their error texts.
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Fonts/ImageFont.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"
#include "Support/FakeSoundManager.h"
#include "Support/PIEffectFiles.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolderTest.h"
#include "Support/WriterAnimations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Fayn::ResourceManager;

// Gives each test a fresh ResourceManager on an application whose display and sound manager are
// members of the fixture. A test writes small files into the temporary folder, parses a manifest
// that names them, loads a group, and then checks the returned objects or the exact error text.
class ResourceLoadersTest : public TempFolderTest {
 protected:
  void SetUp() override {
    mEnv.Set("PELLACORD_DATA", Root().string());
    mEnv.Set("XDG_DATA_HOME", Path("user"));
    // Follows the change of PELLACORD_DATA, so that a folder found under the earlier value is not
    // used again; TearDown repeats it after Restore for the same reason.
    Halvorn::ResetResourceFolderCache();
    mApp.mDDInterface = &mDisplay;
    mApp.mSoundManager = &mSounds;
    mManager = std::make_unique<ResourceManager>(&mApp);
    // With base 1200 and current 600, an image path under images/1200/ is loaded from images/600/.
    // Tests that replace the manager do not set these again and use paths without a size folder.
    mManager->mBaseArtRes = 1200;
    mManager->mCurArtRes = 600;
  }
  void TearDown() override {
    // The manager goes first, so its records give up their images before the application cleans
    // its shared ones.
    mManager.reset();
    mApp.CleanSharedImages();
    // The application holds plain pointers to fixture members. mSounds is declared after mApp and
    // so destroyed before it; clearing the pointers keeps the application's destructor from
    // meeting a dead object.
    mApp.mDDInterface = nullptr;
    mApp.mSoundManager = nullptr;
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }

  // A picture whose pixels are theColor, except that pixel i's blue byte is i when theCount is set.
  void PutPng(const std::string& theName, int theWidth, int theHeight, uint32_t theColor,
              bool theCount = false) {
    ImageLib::Image anImage;
    anImage.mWidth = theWidth;
    anImage.mHeight = theHeight;
    anImage.mBits = new uint32_t[size_t(theWidth) * size_t(theHeight)];
    // The count wraps at 256, so in a picture 32 wide the blue bytes repeat every 8 rows: pixel
    // (5, 1) is number 37 and has blue 37, and so has pixel (5, 9).
    for (int i = 0; i < theWidth * theHeight; ++i)
      anImage.mBits[i] = theCount ? (theColor & 0xFFFFFF00) | uint32_t(i & 0xFF) : theColor;
    std::filesystem::create_directories(std::filesystem::path(Path(theName)).parent_path());
    // A failed ASSERT in a helper returns from the helper only; the test is marked as failed but
    // goes on.
    ASSERT_TRUE(ImageLib::WritePNGImage(Path(theName), &anImage));
  }
  // Replaces resources.xml with a manifest of the single group g, so every test body that uses it
  // loads "g".
  void Parse(const std::string& theBody) {
    Write("resources.xml",
          "<ResourceManifest><Resources id='g'>" + theBody + "</Resources></ResourceManifest>");
    ASSERT_TRUE(mManager->ParseResourcesFile("resources.xml")) << mManager->GetErrorText();
  }
  // Looks an id up without loading it: an unloaded record gives null. The pointer is bare and
  // holds no reference, so it is good only while a record or another handle keeps the image.
  Fayn::MemoryImage* ImageOf(const std::string& theId) { return mManager->GetImage(theId).GetMemoryImage(); }

  TestSupport::ScopedEnv mEnv;
  // Declared before mApp, so it is constructed while mApp is still only an address, and is
  // destroyed after it.
  Fayn::DDInterface mDisplay{&mApp};
  Fayn::FaynAppBase mApp;
  TestSupport::FakeSoundManager mSounds;
  std::unique_ptr<ResourceManager> mManager;
};

// The file exists only under images/600, so the first load succeeds only if the folder is
// rewritten, and that for A's upper-case spelling too.
TEST_F(ResourceLoadersTest, ImagesFollowTheArtSizeAndShareOnePath) {
  PutPng("images/600/ui/button.png", 3, 2, 0xFF112233);
  Parse(
      "<Image id='A' path='IMAGES/1200/ui/button.png' rows='2'/><Image id='B' "
      "path='images/1200/ui/button.png'/>"
      "<Image id='C' path='!ref:A'/>");
  ASSERT_TRUE(mManager->LoadResources("g")) << mManager->GetErrorText();
  // The rewriting happens at load time; the record keeps its path as the manifest spells it.
  EXPECT_EQ(mManager->GetBaseRes(ResourceManager::ResType_Image, "A")->mPath, "IMAGES/1200/ui/button.png");
  Fayn::MemoryImage* anImage = ImageOf("A");
  ASSERT_NE(anImage, nullptr);
  EXPECT_EQ(anImage->mWidth, 3);
  // The second record finds the first's image and applies its own settings to it.
  EXPECT_EQ(ImageOf("B"), anImage);
  // A asked for 2 rows, but B, loaded later without a rows attribute, sets the default of 1 on the
  // same image. The last record loaded decides for everyone who shares it.
  EXPECT_EQ(anImage->mRows, 1);
  EXPECT_EQ(ImageOf("C"), anImage);

  // Back to the 1200 set: a fresh load finds the file there or fails naming the rewritten path.
  mManager->DeleteResources("g");
  mApp.CleanSharedImages();
  mManager->mCurArtRes = 1200;
  EXPECT_FALSE(mManager->LoadResources("g"));
  EXPECT_EQ(mManager->GetErrorText(), "Failed to load image: images/1200/ui/button.png");
}

// pic.png is on disk but no record has the id TARGET: an alias is resolved by id, never by file,
// and a failed one is left without a resource.
TEST_F(ResourceLoadersTest, AliasesLoadTheirTargetOrFail) {
  PutPng("pic.png", 1, 1, 0xFF000000);
  Parse("<Image id='ALIAS' path='!ref:TARGET'/>");
  EXPECT_FALSE(mManager->LoadResources("g"));
  EXPECT_EQ(mManager->GetErrorText(), "Ref Image not found: TARGET");
  EXPECT_FALSE(mManager->GetBaseRes(ResourceManager::ResType_Image, "ALIAS")->mResourceRef.HasResource());
}

// TARGET belongs to a group the test never loads. Loading the alias in g loads it, and deleting g
// then releases it again.
TEST_F(ResourceLoadersTest, AliasTargetsLoadOnDemand) {
  PutPng("pic.png", 1, 1, 0xFF000000);
  Write("resources.xml",
        "<ResourceManifest><Resources id='g'><Image id='ALIAS' path='!ref:TARGET'/></Resources>"
        "<Resources id='other'><Image id='TARGET' path='pic.png'/></Resources></ResourceManifest>");
  ASSERT_TRUE(mManager->ParseResourcesFile("resources.xml"));
  ASSERT_TRUE(mManager->LoadResources("g")) << mManager->GetErrorText();
  EXPECT_NE(ImageOf("ALIAS"), nullptr);
  EXPECT_EQ(ImageOf("ALIAS"), ImageOf("TARGET"));
  mManager->DeleteResources("g");
  EXPECT_EQ(ImageOf("TARGET"), nullptr) << "the alias held the only reference";
}

TEST_F(ResourceLoadersTest, AlphaImagesAndGrids) {
  PutPng("pic.png", 4, 2, 0xFF405060);
  PutPng("alpha.png", 4, 2, 0xFF000000, true);
  PutPng("small.png", 2, 2, 0xFF000000);
  // 100 / 3 gives cells 33 wide against a grid of 32, while the height fits (64 / 2 = 32), so the
  // width alone causes the mismatch. In even.png 96 / 3 = 32 and both sides fit.
  PutPng("wide.png", 100, 64, 0xFF405060);
  PutPng("even.png", 96, 64, 0xFF405060);
  PutPng("grid.png", 32, 32, 0xFF000000, true);
  struct Case {
    const char* mElement;
    const char* mError;
  };
  // An empty mError marks a case that must load; otherwise the load must fail with exactly that
  // text.
  const Case kCases[] = {
      {"<Image id='I' path='pic.png' alphaimage='alpha.png' nopal='true'/>", ""},
      {"<Image id='I' path='pic.png' alphaimage='small.png'/>",
       "AlphaImage size mismatch between pic.png and small.png"},
      {"<Image id='I' path='pic.png' alphaimage='none.png'/>", "Failed to load image: none.png"},
      {"<Image id='I' path='wide.png' alphagrid='grid.png' rows='2' cols='3'/>",
       "GridAlphaImage size mismatch between wide.png and grid.png"},
      {"<Image id='I' path='even.png' alphagrid='grid.png' rows='2' cols='3' nopal='true'/>", ""},
  };
  for (const Case& aCase : kCases) {
    mManager = std::make_unique<ResourceManager>(&mApp);
    mApp.CleanSharedImages();
    Parse(aCase.mElement);
    EXPECT_EQ(mManager->LoadResources("g"), *aCase.mError == 0) << aCase.mElement;
    EXPECT_EQ(mManager->GetErrorText(), aCase.mError);
    if (*aCase.mError != 0) {
      // A failure in the alpha step also discards the main picture, even though that file itself
      // loaded.
      EXPECT_EQ(ImageOf("I"), nullptr);
      continue;
    }
    Fayn::MemoryImage* anImage = ImageOf("I");
    ASSERT_NE(anImage, nullptr);
    const uint32_t* aBits = anImage->GetBits();
    if (anImage->mWidth == 4) {
      // The alpha comes from the blue byte of alpha.png, not from its own alpha, which is 0xFF
      // throughout: pixel 3 becomes 0x03405060.
      for (int i = 0; i < 8; ++i) EXPECT_EQ(aBits[i], (uint32_t(i) << 24) | 0x405060u) << i;
    } else {
      // Every 32 x 32 cell carries the grid's alpha at the same place.
      for (int aCell = 0; aCell < 6; ++aCell) {
        // Cell 4 is column 1, row 1, so the sample lies at x = 37, y = 33. The expected alpha is 1
        // * 32 + 5 = 37 in all six cells, because the grid starts anew in each.
        const int aX = (aCell % 3) * 32 + 5;
        const int aY = (aCell / 3) * 32 + 1;
        EXPECT_EQ(aBits[aY * 96 + aX] >> 24, uint32_t((1 * 32 + 5) & 0xFF)) << aCell;
      }
    }
  }
}

TEST_F(ResourceLoadersTest, ThePaletteStepRunsOnAFirstLoadOnly) {
  PutPng("pic.png", 2, 2, 0xFF102030);
  // Without "nopal" the first load reduces the image; a record that finds it shared does not.
  for (const bool isFirst : {true, false}) {
    mManager = std::make_unique<ResourceManager>(&mApp);
    mApp.CleanSharedImages();
    // In the second round B is listed first and loads the file with nopal; A has no nopal but
    // finds the image shared, so it stays without a colour table.
    Parse(isFirst ? "<Image id='A' path='pic.png'/>"
                  : "<Image id='B' path='pic.png' nopal=''/><Image id='A' path='pic.png'/>");
    ASSERT_TRUE(mManager->LoadResources("g")) << mManager->GetErrorText();
    Fayn::MemoryImage* anImage = ImageOf("A");
    ASSERT_NE(anImage, nullptr);
    EXPECT_EQ(anImage->mColorTable != nullptr, isFirst);
    // A picture of one colour survives the reduction exactly, so the pixel must match in both
    // rounds.
    EXPECT_EQ(anImage->GetBits()[0], 0xFF102030u);
  }
}

TEST_F(ResourceLoadersTest, SoundsTakeTheirBaseSettingsAndAliases) {
  Parse(
      "<Sound id='LOUD' path='a.ogg' volume='0'/><Sound id='PLAIN' path='b.ogg' pan='0'/>"
      "<Sound id='PANNED' path='c.ogg' pan='-300'/><Sound id='SAME' path='!ref:LOUD'/>");
  ASSERT_TRUE(mManager->LoadResources("g")) << mManager->GetErrorText();
  const int aLoud = mManager->GetSound("LOUD");
  const int aPlain = mManager->GetSound("PLAIN");
  const int aPanned = mManager->GetSound("PANNED");
  EXPECT_NE(aLoud, aPlain);
  // Both maps are compared whole, which shows what was not set: volume='0' reaches the sound
  // manager as 0.0, but pan='0' on PLAIN leaves no entry.
  EXPECT_EQ(mSounds.mBaseVolumes, (std::map<unsigned int, double>{{unsigned(aLoud), 0.0}}));
  EXPECT_EQ(mSounds.mBasePans, (std::map<unsigned int, int>{{unsigned(aPanned), -300}}));
  EXPECT_EQ(mManager->GetSound("SAME"), aLoud);
  // Four records but three loads, since SAME takes over LOUD's sound number.
  EXPECT_EQ(mSounds.mLoads.size(), 3u);

  mManager = std::make_unique<ResourceManager>(&mApp);
  mSounds.mUnloadable.insert("bad.ogg");
  Parse("<Sound id='BAD' path='bad.ogg'/>");
  EXPECT_FALSE(mManager->LoadResources("g"));
  EXPECT_EQ(mManager->GetErrorText(), "Failed to load sound: bad.ogg");
}

// Group h, which holds the target, is loaded before g and outlives it, so the test can tell the
// copy's lifetime from the target's.
TEST_F(ResourceLoadersTest, FontAliasesOwnACopyAndTagsAreAddedOnce) {
  PutPng("fonts/600/strip.png", 9, 16, 0xFFFFFFFF);
  Write("fonts/600/f.txt",
        "CreateLayer Main;\nLayerSetImage Main 'strip.png';\n"
        "LayerSetImageMap Main ('a', 'b') ((0, 0, 4, 16), (4, 0, 5, 16));\n"
        "LayerSetCharWidths Main ('a', 'b') (5, 6);\nSetDefaultPointSize 12;\n");
  Write("resources.xml",
        "<ResourceManifest><Resources id='g'><Font id='COPY' path='!ref:F'/></Resources>"
        "<Resources id='h'><Font id='F' path='fonts/1200/f.txt' tags='a, b a'/></Resources>"
        "<Resources id='bad'><Font id='NONE' path='!ref:MISSING'/></Resources></ResourceManifest>");
  ASSERT_TRUE(mManager->ParseResourcesFile("resources.xml")) << mManager->GetErrorText();
  ASSERT_TRUE(mManager->LoadResources("h")) << mManager->GetErrorText();
  auto* aFont = dynamic_cast<Fayn::ImageFont*>(mManager->GetFont("F"));
  ASSERT_NE(aFont, nullptr);
  // The tag list is split at commas and blanks, put in upper case, and the second a is dropped.
  EXPECT_EQ(aFont->mTags, (std::vector<std::string>{"A", "B"}));
  // The 6 comes from LayerSetCharWidths; the glyph's rectangle is only 5 wide.
  EXPECT_EQ(aFont->CharWidth(L'b'), 6);

  ASSERT_TRUE(mManager->LoadResources("g")) << mManager->GetErrorText();
  Fayn::Font* aCopy = mManager->GetFont("COPY");
  ASSERT_NE(aCopy, nullptr);
  EXPECT_NE(aCopy, aFont);
  mManager->DeleteResources("g");
  EXPECT_EQ(mManager->GetFont("F"), aFont) << "the target stays while its own group holds it";
  mManager->DeleteResources("h");
  EXPECT_EQ(mManager->GetFont("F"), nullptr);

  EXPECT_FALSE(mManager->LoadResources("bad"));
  EXPECT_EQ(mManager->GetErrorText(), "Ref Font not found: MISSING");
}

TEST_F(ResourceLoadersTest, AnimationsAndParticleEffectsOpenTheirFiles) {
  Write("images/1200/anim.qam", Qam::Write(TestSupport::PlainAnimation(2, 30, "Main")));
  Write("fx.ppf", TestSupport::EmptyEffectFile());
  Parse("<TavrinAnim id='ANIM' path='images/1200/anim.qam'/><PIEffect id='FX' path='fx.ppf'/>");
  ASSERT_TRUE(mManager->LoadResources("g")) << mManager->GetErrorText();
  Fayn::TavrinAnim* anAnim = mManager->GetTavrinAnim("ANIM");
  ASSERT_NE(anAnim, nullptr);
  // The file stands only under images/1200 and still opens with the current size at 600. Both
  // scales equal 600 / 1200 = 0.5.
  EXPECT_FLOAT_EQ(anAnim->mDrawScale, 0.5f);
  EXPECT_FLOAT_EQ(anAnim->mImgScale, 0.5f);
  EXPECT_NE(mManager->GetPIEffect("FX"), nullptr);

  mManager = std::make_unique<ResourceManager>(&mApp);
  Parse("<TavrinAnim id='ANIM' path='none.qam'/>");
  EXPECT_FALSE(mManager->LoadResources("g"));
  // The file name appears twice: once in the animation's own error and once in the part the
  // manager adds. The particle effect error below is built alike.
  EXPECT_EQ(mManager->GetErrorText(),
            "TavrinAnim loading error: Unable to load file: none.qam on file none.qam");
  mManager = std::make_unique<ResourceManager>(&mApp);
  Parse("<PIEffect id='FX' path='none.ppf'/>");
  EXPECT_FALSE(mManager->LoadResources("g"));
  EXPECT_EQ(mManager->GetErrorText(),
            "PIEffect loading error: Unable to open file: none.ppf on file none.ppf");
}

}  // namespace
