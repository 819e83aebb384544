/*
 * Writes pictures with the tool and checks both which files end up on disk and what the game's
 * image loader makes of them. An opaque picture becomes a JPEG and one with transparency a PNG,
 * unless the options keep it as a JPEG with its alpha in a second image. The loader is mostly
 * given a name without an extension, so a leftover file in another form could be picked up in
 * place of the new one. The tests therefore check for absent files as well as present ones.
 */
#include "StandinImages.h"
#include "StandinPictures.h"

#include "ImageLib/ImageLoader.h"
#include "Module/HostGlue.h"
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"
#include "Support/ResourceFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using ImageLib::Image;

class StandinImagesTest : public ResourceFolderTest {
 protected:
  // GetImage returns a raw pointer, which the unique_ptr takes over and deletes. Callers assert
  // the result before reading pixels from it.
  std::unique_ptr<Image> Load(const std::string& theName) {
    return std::unique_ptr<Image>(ImageLib::GetImage(theName, true));
  }
  // Rows lie one after another without padding, and nothing checks the range, so x and y must lie
  // inside the image.
  static uint32_t At(const Image& theImage, int x, int y) { return theImage.mBits[y * theImage.mWidth + x]; }
};

// A picture written again in the other form leaves only the new one, which is what then loads.
TEST_F(StandinImagesTest, RewritingInTheOtherFormLeavesNoStaleCopy) {
  Fayn::MemoryImage aPicture;
  aPicture.Create(4, 4);
  std::fill(aPicture.GetBits(), aPicture.GetBits() + 16, 0xFF2040C0u);
  aPicture.BitsChanged();
  ASSERT_TRUE(Standin::WriteImage(Root().string(), "images/piece", aPicture));
  EXPECT_TRUE(std::filesystem::exists(Path("images/piece.jpg")));
  // One clear pixel is enough to move the whole picture from JPEG to PNG.
  aPicture.GetBits()[0] = 0;
  aPicture.BitsChanged();
  ASSERT_TRUE(Standin::WriteImage(Root().string(), "images/piece", aPicture));
  EXPECT_FALSE(std::filesystem::exists(Path("images/piece.jpg")));
  ASSERT_TRUE(std::filesystem::exists(Path("images/piece.png")));
  std::unique_ptr<Image> aLoaded = Load("images/piece");
  ASSERT_TRUE(aLoaded);
  EXPECT_EQ(At(*aLoaded, 0, 0), 0u) << "the translucent picture loads, not the old opaque one";

  // Kept as JPEG with its alpha image, then opaque: the PNG and the alpha image go.
  Standin::ImageOptions aJpeg;
  // The picture still has its clear pixel, so as a JPEG it needs the alpha image beside it.
  aJpeg.mKeepAsJpeg = true;
  ASSERT_TRUE(Standin::WriteImage(Root().string(), "images/piece", aPicture, aJpeg));
  EXPECT_FALSE(std::filesystem::exists(Path("images/piece.png")));
  EXPECT_TRUE(std::filesystem::exists(Path("images/_piece.png")));
  aPicture.GetBits()[0] = 0xFF2040C0u;
  aPicture.BitsChanged();
  ASSERT_TRUE(Standin::WriteImage(Root().string(), "images/piece", aPicture));
  EXPECT_TRUE(std::filesystem::exists(Path("images/piece.jpg")));
  EXPECT_FALSE(std::filesystem::exists(Path("images/_piece.png")));
}

TEST_F(StandinImagesTest, TheSampleSetLoadsBack) {
  ASSERT_TRUE(Standin::WriteSampleSet(Root().string()));
  std::unique_ptr<Image> aSprite = Load("images/sprite");
  ASSERT_TRUE(aSprite);
  ASSERT_EQ(aSprite->mWidth, 64);
  ASSERT_EQ(aSprite->mHeight, 64);
  EXPECT_TRUE(std::filesystem::exists(Path("images/sprite.png")));
  // Each cel's centre is its opaque colour, its corners clear, the disc's rim partly transparent.
  EXPECT_EQ(At(*aSprite, 16, 16), 0xFFE03030u);
  // The 64 x 64 sheet holds two rows of two cels, 32 pixels each, so centres lie at 16 and at 32 +
  // 16 = 48.
  EXPECT_EQ(At(*aSprite, 48, 16), 0xFF30C040u);
  EXPECT_EQ(At(*aSprite, 16, 48), 0xFF3050E0u);
  EXPECT_EQ(At(*aSprite, 48, 48), 0xFFE0D030u);
  EXPECT_EQ(At(*aSprite, 0, 0), 0u);
  EXPECT_EQ(At(*aSprite, 63, 63), 0u);
  // Counts along the middle row of the first cel, where the disc is widest, the pixels that are
  // neither clear nor opaque.
  int aPartial = 0;
  for (int x = 0; x < 32; ++x)
    aPartial += (At(*aSprite, x, 16) >> 24) > 0 && (At(*aSprite, x, 16) >> 24) < 255;
  EXPECT_EQ(aPartial, 2) << "a one-pixel soft edge on either side";

  // The translucent backdrop is a JPEG with a separate alpha image: alpha exact, colour close.
  EXPECT_TRUE(std::filesystem::exists(Path("images/backdrop.jpg")));
  EXPECT_TRUE(std::filesystem::exists(Path("images/_backdrop.png")));
  std::unique_ptr<Image> aBackdrop = Load("images/backdrop");
  ASSERT_TRUE(aBackdrop);
  // Alpha falls from the top row to the bottom: 255 at row 0, 255 - 123 = 132 at row 15 (15 * 255
  // / 31 rounds down to 123) and 0 at row 31. Red stays near 255 even where alpha is 0, so the
  // colour is not multiplied by alpha.
  for (int y : {0, 15, 31}) {
    const uint32_t aPixel = At(*aBackdrop, 47, y);
    EXPECT_EQ(aPixel >> 24, 255u - uint32_t(y * 255 / 31)) << y;
    EXPECT_NEAR(double((aPixel >> 16) & 0xFF), 255, 8) << y;
  }
  std::unique_ptr<Image> aTitle = Load("images/title");
  ASSERT_TRUE(aTitle);
  EXPECT_EQ(At(*aTitle, 20, 12) >> 24, 0xFFu);
  EXPECT_FALSE(std::filesystem::exists(Path("images/_title.png")));
}

TEST_F(StandinImagesTest, RunsAreByteIdenticalAndAlphaMayFollowTheName) {
  TestSupport::ScopedTempFolder anOther("standin");
  ASSERT_TRUE(Standin::WriteSampleSet(Root().string()));
  // The true puts the underscore after the alpha image's name, backdrop_.png in place of
  // _backdrop.png; the contents must stay the same.
  ASSERT_TRUE(Standin::WriteSampleSet(anOther.Path().string(), true));
  for (const char* aName : {"images/sprite.png", "images/backdrop.jpg", "images/title.jpg"})
    EXPECT_EQ(Read(aName), TestSupport::ReadFile(anOther.Join(aName))) << aName;
  EXPECT_EQ(Read("images/_backdrop.png"), TestSupport::ReadFile(anOther.Join("images/backdrop_.png")));
  EXPECT_FALSE(std::filesystem::exists(anOther.Join("images/_backdrop.png")));
}

TEST_F(StandinImagesTest, AlphaImagesForTheManifest) {
  // Cels of 8 x 6 in two rows of three make a sheet 3 * 8 = 24 wide. The whole alpha image keeps
  // that width, while the grid image is the size of one cel.
  std::unique_ptr<Fayn::MemoryImage> aSheet = Standin::DrawCelSheet(8, 6, 2, 3);
  ASSERT_TRUE(Standin::WriteAlphaImage(Root().string(), "masks/whole", *aSheet));
  ASSERT_TRUE(Standin::WriteAlphaGridImage(Root().string(), "masks/grid", *aSheet, 2, 3));
  std::unique_ptr<Image> aWhole = Load("masks/whole.png");
  std::unique_ptr<Image> aGrid = Load("masks/grid.png");
  ASSERT_TRUE(aWhole && aGrid);
  EXPECT_EQ(aWhole->mWidth, 24);
  EXPECT_EQ(aGrid->mWidth, 8);
  EXPECT_EQ(aGrid->mHeight, 6);
  // The pixel at (4, 3), the middle of the first cel, in rows of 24.
  const uint32_t aCentre = aSheet->GetBits()[3 * 24 + 4];
  // The multiplication copies the alpha into red, green and blue, so 0x80 gives the opaque grey
  // 0xFF808080.
  EXPECT_EQ(At(*aGrid, 4, 3), 0xFF000000u | (aCentre >> 24) * 0x010101u);
  EXPECT_EQ(At(*aWhole, 4, 3), At(*aGrid, 4, 3));
}

}  // namespace
