/*
 * Checks how the loader turns a name into a picture: which files it probes, where the alpha comes
 * from and how the two are combined. Put writes one-colour files into the test's folder, Load runs
 * the loader, and the first pixel tells which files were used. The loader also works through
 * globals for the compose colour, automatic alpha and last file names, so tests set them before
 * loading and TearDown restores the settings. The last test compares pictures decoded ahead on
 * other threads with direct loads.
 */
#include "ImageFolderTest.h"

#include "ImageLib/ImageLoader.h"
#include "ImageLib/ImageWriters.h"
#include "ImageLib/ReadAhead.h"
#include "Support/GifFixture.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

using ImageLib::Image;

class LoaderTest : public ImageFolderTest {
 protected:
  // Tests change these two globals, and a value left behind would alter the loads of later tests.
  void TearDown() override {
    ImageLib::gAutoLoadAlpha = true;
    ImageLib::gAlphaComposeColor = 0xFFFFFF;
    ImageFolderTest::TearDown();
  }

  // A PNG (or, with a .jpg name, a JPEG) of one colour at the resource name.
  void Put(const std::string& theName, uint32_t theColor, int theWidth = 2, int theHeight = 2) {
    // Names such as images/ball.png need their folder first, as the writers are just given a full
    // path.
    std::filesystem::create_directories(std::filesystem::path(Path(theName)).parent_path());
    auto anImage = MakeImage(theWidth, theHeight, [&](int, int) { return theColor; });
    // The length check keeps the subtraction from wrapping on short names. The comparison is
    // case-sensitive, and other endings are written as PNG.
    const bool isJpeg = theName.size() > 4 && theName.substr(theName.size() - 4) == ".jpg";
    ASSERT_TRUE(isJpeg ? ImageLib::WriteJPEGImage(Path(theName), anImage.get(), 100)
                       : ImageLib::WritePNGImage(Path(theName), anImage.get()));
  }

  // Hands ownership to the caller; a name that loads nothing comes back as null.
  std::unique_ptr<Image> Load(const std::string& theName, bool lookForAlpha = true) {
    return std::unique_ptr<Image>(ImageLib::GetImage(theName, lookForAlpha));
  }
};

// Which file a name loads, and with which alpha; PNG colours survive exactly.
TEST_F(LoaderTest, ProbingAndAlphaImages) {
  struct Case {
    const char* mWhy;
    std::vector<std::pair<std::string, uint32_t>> mFiles;
    const char* mName;
    // Zero can stand for no image because no case expects a fully transparent black pixel.
    uint32_t mExpected;  // first pixel; 0 for no image at all
  } const kCases[] = {
      {"no extension tries every probe", {{"images/ball.png", 0xFF102030}}, "images/ball", 0xFF102030},
      {"the first probe that exists wins", {{"b.jpg", 0xFFFFFFFF}, {"b.png", 0xFF000000}}, "b", 0xFFFFFFFF},
      {"an upper-case extension tries the lower-case file",
       {{"ball.png", 0xFF0000FF}},
       "ball.PNG",
       0xFF0000FF},
      {"the extension limits the probes", {{"ball.png", 0xFF0000FF}}, "ball.jpg", 0},
      {"unknown extensions try nothing", {{"ball.png", 0xFF0000FF}}, "ball.bmp", 0},
      {"a dot in a folder is no extension",
       {{"images.old/ball.png", 0xFF00FF00}},
       "images.old/ball",
       0xFF00FF00},
      {"a backslash splits like a slash",
       {{"images.old/ball.png", 0xFF00FF00}},
       "images.old\\ball",
       0xFF00FF00},
      {"_name gives the alpha (its blue byte)",
       {{"a/ball.png", 0xFF112233}, {"a/_ball.png", 0xFF000080}},
       "a/ball",
       0x80112233},
      {"name_ when _name is missing",
       {{"ball.png", 0xFF112233}, {"ball_.png", 0xFF000040}},
       "ball",
       0x40112233},
      {"_name before name_",
       {{"ball.png", 0xFF112233}, {"_ball.png", 0xFF000010}, {"ball_.png", 0xFF000040}},
       "ball",
       0x10112233},
      {"the alpha of an upper-case extension",
       {{"ball.png", 0xFF112233}, {"_ball.png", 0xFF000020}},
       "ball.PNG",
       0x20112233},
      {"case-blind file names", {{"Images/Ball.PNG", 0xFF445566}}, "images/ball", 0xFF445566},
  };
  for (const Case& aCase : kCases) {
    // Each case needs an empty folder. A ball.png left from an earlier case would change which
    // probe succeeds in the next.
    std::filesystem::remove_all(Root());
    std::filesystem::create_directories(Root());
    for (const auto& [aName, aColor] : aCase.mFiles) Put(aName, aColor);
    std::unique_ptr<Image> anImage = Load(aCase.mName);
    if (aCase.mExpected == 0) {
      EXPECT_EQ(anImage, nullptr) << aCase.mWhy;
      continue;
    }
    ASSERT_TRUE(anImage) << aCase.mWhy;
    // The alpha is the blue byte of the second file: 0xFF112233 with 0xFF000080 beside it gives
    // 0x80112233.
    EXPECT_EQ(anImage->mBits[0], aCase.mExpected) << aCase.mWhy;
  }
}

TEST_F(LoaderTest, AlphaOfAnotherSizeIsDroppedAndAlphaAloneTakesTheComposeColour) {
  Put("ball.png", 0xFF112233);
  // The alpha picture is 3 by 3 against 2 by 2, so it can't be matched pixel by pixel; the colour
  // picture is kept and stays opaque.
  Put("_ball.png", 0xFF000080, 3, 3);
  std::unique_ptr<Image> anImage = Load("ball");
  ASSERT_TRUE(anImage);
  EXPECT_EQ(anImage->mBits[0], 0xFF112233u);
  EXPECT_EQ(anImage->mWidth, 2);

  Put("_lone.png", 0xFF000080);
  // No lone.png exists, so the compose colour supplies the pixels and _lone.png the alpha: white
  // with 0x80 at first.
  anImage = Load("lone");
  ASSERT_TRUE(anImage);
  EXPECT_EQ(anImage->mBits[0], 0x80FFFFFFu);
  // The colour is read at load time, so the same file gives another picture after the change.
  ImageLib::gAlphaComposeColor = 0x123456;
  anImage = Load("lone");
  ASSERT_TRUE(anImage);
  EXPECT_EQ(anImage->mBits[0], 0x80123456u);
}

TEST_F(LoaderTest, WithoutAutoAlphaNoAlphaFileIsOpened) {
  Put("ball.png", 0xFF112233);
  Put("_ball.png", 0xFF000080);
  // Both files exist, so an opaque result shows that the matching alpha picture was left alone.
  ImageLib::gAutoLoadAlpha = false;
  std::unique_ptr<Image> anImage = Load("ball");
  ASSERT_TRUE(anImage);
  EXPECT_EQ(anImage->mBits[0], 0xFF112233u);
  EXPECT_EQ(Load("_lone"), nullptr);
}

// An existing but undecodable file does not end the probing: the next extension is tried.
TEST_F(LoaderTest, ACorruptJpegBesideAGoodPngLoadsThePng) {
  // The file opens with the JPEG signature and fails in the decoder. The .jpg probe comes before
  // .png, so the loader really meets the broken file first.
  Write("ball.jpg", "\xFF\xD8\xFF garbage");
  Put("ball.png", 0xFF445566);
  std::unique_ptr<Image> anImage = Load("ball");
  ASSERT_TRUE(anImage);
  EXPECT_EQ(anImage->mBits[0], 0xFF445566u);
  // Without a sibling to fall back on, an undecodable file ends as null.
  Write("only.jpg", "not a picture");
  EXPECT_EQ(Load("only"), nullptr);
}

// The format comes from the first bytes, whatever the extension says.
TEST_F(LoaderTest, DecodingFollowsTheSignature) {
  TestSupport::GifPicture aGif;
  aGif.mWidth = 1;
  aGif.mHeight = 1;
  // Index 0 is green, and the single pixel uses it, so a decoded GIF gives 0xFF00FF00 despite the
  // .jpg name.
  aGif.mGlobalTable = {0x00FF00, 0};
  aGif.mIndices = {0};
  Write("pic.jpg", TestSupport::MakeGif(aGif));
  std::unique_ptr<Image> anImage = Load("pic");
  ASSERT_TRUE(anImage);
  EXPECT_EQ(anImage->mBits[0], 0xFF00FF00u);

  auto aPicture = MakeImage(2, 2, [](int, int) { return 0xFF000000u; });
  ASSERT_TRUE(ImageLib::WriteTGAImage(Path("t.png"), aPicture.get()));
  EXPECT_EQ(Load("t"), nullptr) << "TGA has no signature and is only read by direct calls";
}

TEST_F(LoaderTest, LoadResultsRememberTheFileNamesTried) {
  Put("a/ball.png", 0xFF000000);
  Load("a/ball");
  // The names are globals shared by all loads, so they are read while the loader is locked.
  ImageLib::LockGetImage();
  EXPECT_EQ(ImageLib::gColorFileName, "a/ball.png");
  // Neither alpha file exists. The name left behind is the last one tried: name_ comes after
  // _name.
  EXPECT_EQ(ImageLib::gAlphaFileName, "a/ball_.png");
  ImageLib::UnlockGetImage();
}

TEST_F(LoaderTest, CursorPicturesAreDoubled) {
  auto aPicture = MakeImage(2, 1, [](int x, int) { return x == 0 ? 0xFF0000FFu : 0x80FF0000u; });
  ASSERT_TRUE(ImageLib::WritePNGImage(Path("c.png"), aPicture.get()));
  std::unique_ptr<Image> aCursor(ImageLib::LoadCursorImageUsingCoreGraphics("c.png"));
  ASSERT_TRUE(aCursor);
  ASSERT_EQ(aCursor->mWidth, 4);
  ASSERT_EQ(aCursor->mHeight, 2);
  const uint32_t a = 0xFF0000FF;
  const uint32_t b = 0x80FF0000;
  // Each source pixel becomes a 2 by 2 block: the row a, b turns into a, a, b, b and is then
  // repeated. Alpha is copied unchanged.
  EXPECT_EQ(Pixels(*aCursor), (std::vector<uint32_t>{a, a, b, b, a, a, b, b}));
  EXPECT_EQ(ImageLib::LoadCursorImageUsingCoreGraphics("missing.png"), nullptr);
}

}  // namespace

namespace {

// Loads on two threads at once: the loader's file-name globals are shared, so it serialises whole loads
// (run under ThreadSanitizer too).
TEST_F(LoaderTest, LoadsOnTwoThreads) {
  Put("a.png", 0xFF0000FF);
  Put("_a.png", 0xFF000080);
  Put("b.jpg", 0xFFFFFFFF);
  // Both threads count into this, so it has to be atomic.
  std::atomic<int> aFailures{0};
  auto aWork = [&](const char* theName, uint32_t theFirst) {
    for (int i = 0; i < 20; ++i) {
      std::unique_ptr<Image> anImage = Load(theName);
      // Mixed-up file names would show as a wrong first pixel: a is blue with alpha 0x80 from
      // _a.png, while b is opaque white.
      if (anImage == nullptr || anImage->mBits[0] != theFirst) ++aFailures;
    }
  };
  std::thread aFirst(aWork, "a", 0x800000FFu);
  std::thread aSecond(aWork, "b", 0xFFFFFFFFu);
  aFirst.join();
  aSecond.join();
  EXPECT_EQ(aFailures, 0);
}

// Pictures decoded ahead give what the loader gives, to the loads of their own thread asked in their order.
TEST_F(LoaderTest, PicturesReadAheadAreTheLoadersOwnTakenInOrderOnTheirThread) {
  Put("pics/red.png", 0xFFFF0000u);
  Put("pics/green.png", 0xFF00FF00u);
  Put("pics/_green.png", 0xFF808080u);
  Put("pics/_shade.png", 0xFF404040u);
  Put("pics/blue.jpg", 0xFF0000FFu, 16, 16);
  // A request holds the path, whether to look for alpha, and the compose colour. The five cover
  // plain colour, colour with alpha, alpha alone, a missing picture and a JPEG without alpha
  // lookup.
  const std::vector<ImageLib::ReadAhead::Request> aRequests = {{"pics/red", true, 0xFFFFFF},
                                                               {"pics/green", true, 0xFFFFFF},
                                                               {"pics/shade", true, 0x123456},
                                                               {"pics/missing", true, 0xFFFFFF},
                                                               {"pics/blue", false, 0xFFFFFF}};
  // Every one taken in order: the loader's pictures and file names, a missing one as nothing.
  for (int aThreads : {1, 3}) {
    ImageLib::ReadAhead aReadAhead(aRequests, aThreads, 2);
    for (const auto& aRequest : aRequests) {
      std::unique_ptr<Image> anAhead;
      std::string aColorName, anAlphaName;
      // True means the request was answered, not that a picture exists: pics/missing is taken
      // successfully and leaves anAhead null.
      ASSERT_TRUE(aReadAhead.Take(aRequest, anAhead, aColorName, anAlphaName)) << aRequest.mPath;
      // GetImage reads the compose colour from the global while a request carries its own, so the
      // two have to agree before the results can be compared.
      ImageLib::gAlphaComposeColor = aRequest.mComposeColor;
      std::unique_ptr<Image> aLoaded = Load(aRequest.mPath, aRequest.mLookForAlpha);
      ImageLib::gAlphaComposeColor = 0xFFFFFF;
      ASSERT_EQ(anAhead == nullptr, aLoaded == nullptr) << aRequest.mPath;
      if (aLoaded != nullptr) {
        EXPECT_EQ(Pixels(*anAhead), Pixels(*aLoaded)) << aRequest.mPath;
      }
      EXPECT_EQ(aColorName, ImageLib::gColorFileName) << aRequest.mPath;
      if (aRequest.mLookForAlpha) {
        EXPECT_EQ(anAlphaName, ImageLib::gAlphaFileName) << aRequest.mPath;
      }
    }
  }

  // Installed, it answers GetImage on its own thread only; asked past some, those are gone; a request
  // that differs in anything is not its.
  ImageLib::ReadAhead aReadAhead(aRequests, 2, 8);
  // From here on GetImage on this thread asks aReadAhead first; Take can still be called directly.
  ImageLib::ReadAhead::Install(&aReadAhead);
  std::unique_ptr<Image> anImage;
  std::string aColorName, anAlphaName;
  bool isTakenElsewhere = true;
  // Joined at once, so the references it captures stay valid and the flag is written before it is
  // read.
  std::thread([&] {
    isTakenElsewhere = aReadAhead.Take(aRequests[2], anImage, aColorName, anAlphaName);
  }).join();
  EXPECT_FALSE(isTakenElsewhere);
  // Same path, but white instead of 0x123456, so it is refused. The stored shade entry survives
  // the refusal, though it is only requested properly below.
  EXPECT_FALSE(aReadAhead.Take({"pics/shade", true, 0xFFFFFF}, anImage, aColorName, anAlphaName));
  // The global has to match the request's compose colour, or this load would not be recognised as
  // the third request.
  ImageLib::gAlphaComposeColor = 0x123456;
  anImage = Load("pics/shade");
  ImageLib::gAlphaComposeColor = 0xFFFFFF;
  ASSERT_NE(anImage, nullptr);
  // Alpha 0x40 is the blue byte of _shade.png, and the colour is the request's own.
  EXPECT_EQ(anImage->mBits[0], 0x40123456u);
  // Taking the third request passed over red and green, and entries that were skipped can't be
  // asked for later.
  EXPECT_FALSE(aReadAhead.Take(aRequests[0], anImage, aColorName, anAlphaName));
  EXPECT_FALSE(aReadAhead.Take(aRequests[1], anImage, aColorName, anAlphaName));
  // Loads it no longer holds are decoded as ever.
  anImage = Load("pics/green");
  ASSERT_NE(anImage, nullptr);
  // Decoded directly this time, with the same outcome: green from green.png and alpha 0x80 from
  // _green.png.
  EXPECT_EQ(anImage->mBits[0], 0x8000FF00u);
  // The rest is freed with it, taken or not.
}

}  // namespace
