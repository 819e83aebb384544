/*
 * Checks how an application loads display images and shares them by name. A request ends in an
 * entry of mSharedImageMap, found by name without regard to case and by variant, and each
 * SharedImageRef bound to it adds one to its mRefCount. When the last handle goes, the entry stays
 * and mCleanSharedImages is set; CleanSharedImages removes it later. Handles can also hold an
 * image outside the map, owned or merely pointed at. The last two tests run these steps on several
 * threads at once.
 */
#include "FaynAppFramework/Images/SharedImage.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"
#include "Support/AllocationProbe.h"
#include "Support/ImageLoaderFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Fayn::DDImage;
using Fayn::SharedImageRef;

// An application with a display over a fresh resource folder.
class SharedImageTest : public TestSupport::ImageLoaderTest {};

TEST_F(SharedImageTest, GetImageMakesADisplayImageOfTheFile) {
  PutPng("images/ball.png", 0xFF102030);
  // The companion file with the leading underscore supplies the alpha: its blue byte 0x80 replaces
  // the 0xFF of ball.png, which gives 0x80102030.
  PutPng("images/_ball.png", 0xFF000080);
  std::unique_ptr<DDImage> anImage(mApp.GetImage("images/ball", true, false));
  ASSERT_TRUE(anImage);
  EXPECT_EQ(anImage->mWidth, 2);
  EXPECT_EQ(anImage->GetBits()[0], 0x80102030u) << "the alpha image applies";
  // The false passed as the last argument sets this flag; the call further down leaves the
  // argument out and gets an image without it.
  EXPECT_TRUE(anImage->HasImageFlag(Fayn::IMAGE_FLAG_NO_TRI_REP));
  EXPECT_EQ(anImage->mPath, "images/ball");
  EXPECT_EQ(mDisplay.mDDImageSet.count(anImage.get()), 1u);
  EXPECT_EQ(anImage->mApp, &mApp);

  std::unique_ptr<DDImage> aPlain(mApp.GetImage("images/ball"));
  ASSERT_TRUE(aPlain);
  EXPECT_FALSE(aPlain->HasImageFlag(Fayn::IMAGE_FLAG_NO_TRI_REP));
  EXPECT_EQ(mApp.GetImage("images/missing"), nullptr);
  // The address is kept only as a key to look up after the deletion and is never read through.
  DDImage* aGone = anImage.get();
  anImage.reset();
  EXPECT_EQ(mDisplay.mDDImageSet.count(aGone), 0u);
}

// The display image takes the decoder's pixels over: a picture is held once while it loads, not twice.
TEST_F(SharedImageTest, GetImageHoldsThePixelsOnce) {
  if (!TestSupport::AllocationProbeAvailable()) GTEST_SKIP() << "allocations are seen in sanitizer builds";
  constexpr int kSide = 1024;
  ImageLib::Image aPicture;
  aPicture.mWidth = aPicture.mHeight = kSide;
  aPicture.mBits = new uint32_t[kSide * kSide];
  std::fill_n(aPicture.mBits, kSide * kSide, 0xFF336699u);
  ASSERT_TRUE(ImageLib::WritePNGImage(Path("big.png"), &aPicture));
  std::unique_ptr<DDImage> anImage;
  const TestSupport::AllocationPeak aPeak =
      TestSupport::MeasureAllocations([&] { anImage.reset(mApp.GetImage("big", false)); });
  ASSERT_TRUE(anImage);
  EXPECT_EQ(anImage->GetBits()[kSide * kSide - 1], 0xFF336699u);
  const size_t kPixelBytes = size_t(kSide) * kSide * 4;
  // One copy of the pixels is 1024 * 1024 * 4 = 4194304 bytes. The lower bound shows that the
  // probe saw the load at all; the upper one leaves a quarter for the decoder's own needs, far
  // below the 8388608 bytes that two copies would take.
  EXPECT_GE(aPeak.mPeakBytes, kPixelBytes);
  EXPECT_LT(aPeak.mPeakBytes, kPixelBytes + kPixelBytes / 4);
}

TEST_F(SharedImageTest, DisplayImagesRegisterWithTheGlobalApplicationsDisplay) {
  // No display is passed: the constructor takes it from the global application. A display image is
  // also a memory image, so it appears in the sets of both the display and the application.
  std::unique_ptr<DDImage> anImage(new DDImage);
  EXPECT_EQ(anImage->mDDInterface, &mDisplay);
  EXPECT_EQ(anImage->mApp, &mApp);
  EXPECT_EQ(mDisplay.mDDImageSet.count(anImage.get()), 1u);
  EXPECT_EQ(mApp.mMemoryImageSet.count(anImage.get()), 1u);
  EXPECT_EQ(DDImage::ReadFromCache("/any/path", "GetImage"), nullptr) << "no cache process on this host";
}

TEST_F(SharedImageTest, NamesMeetIgnoringCaseAndVariantsAreSeparate) {
  PutPng("images/ball.png", 0xFF102030);
  bool isNew = false;
  // The file is named ball.png, so the lookup on disk ignores case too, not just the search in the
  // map.
  SharedImageRef aFirst = mApp.GetSharedImage("images/Ball", "", &isNew);
  EXPECT_TRUE(isNew);
  ASSERT_NE(aFirst.GetDDImage(), nullptr);
  SharedImageRef aSecond = mApp.GetSharedImage("IMAGES/BALL", "", &isNew);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(aSecond.GetDDImage(), aFirst.GetDDImage());
  SharedImageRef aThird = mApp.GetSharedImage("images/ball", "dim", &isNew);
  EXPECT_TRUE(isNew);
  ASSERT_NE(aThird.GetDDImage(), nullptr);
  EXPECT_NE(aThird.GetDDImage(), aFirst.GetDDImage());
  // aFirst and aSecond share this entry. aThird holds the entry of the variant "dim", which has an
  // image of its own although it is loaded from the same file.
  EXPECT_EQ(aFirst.mShared->mRefCount, 2);
  EXPECT_EQ(mApp.mSharedImageMap.size(), 2u);
  EXPECT_EQ(mApp.CheckSharedImage("images/BALL", "").GetDDImage(), aFirst.GetDDImage());
  // CheckSharedImage only looks: an unknown name gives an unbound handle and adds no entry to the
  // map.
  EXPECT_EQ(mApp.CheckSharedImage("images/other", "").mShared, nullptr);
}

TEST_F(SharedImageTest, SpecialNames) {
  PutPng("images/ball.png", 0xFF102030);
  bool isNew = false;
  // A name that starts with '!' makes an empty display image without needing a file.
  SharedImageRef anEmpty = mApp.GetSharedImage("!font", "", &isNew, false);
  ASSERT_NE(anEmpty.GetDDImage(), nullptr);
  EXPECT_EQ(anEmpty->mWidth, 0);
  EXPECT_TRUE(anEmpty->HasImageFlag(Fayn::IMAGE_FLAG_NO_TRI_REP));
  // Until the resource manager can look ids up, the text before '|' is the name.
  SharedImageRef aById = mApp.GetSharedImage("images/ball|IMAGE_BALL", "", &isNew);
  EXPECT_TRUE(isNew);
  ASSERT_NE(aById.GetDDImage(), nullptr);
  // The part after '|' is not in the key either, so another id with the same name finds the same
  // entry.
  EXPECT_EQ(aById.GetDDImage(), mApp.CheckSharedImage("images/ball|other", "").GetDDImage());
}

TEST_F(SharedImageTest, AFailedLoadIsNotRetriedUntilTheEntryIsCleaned) {
  {
    SharedImageRef aRef = mApp.GetSharedImage("late");
    EXPECT_EQ(aRef.GetDDImage(), nullptr);
    // The handle is bound although the image is null: the failure itself is stored in the entry.
    // The block ends the handle, since a bound one would keep the entry through the clean below.
    EXPECT_NE(aRef.mShared, nullptr);
  }
  PutPng("late.png", 0xFF000000);
  // The file exists by now, but the old entry still answers for the name. Only after the clean
  // does a request reach the disk again.
  EXPECT_EQ(mApp.GetSharedImage("late").GetDDImage(), nullptr);
  mApp.CleanSharedImages();
  EXPECT_NE(mApp.GetSharedImage("late").GetDDImage(), nullptr);
}

TEST_F(SharedImageTest, CleaningRemovesOnlyEntriesWithoutHandles) {
  PutPng("a.png", 0xFF000000);
  SharedImageRef aKept = mApp.GetSharedImage("a", "kept");
  // The returned handle is a temporary and dies at the end of this statement. That takes the count
  // to zero, which sets mCleanSharedImages but leaves the entry in the map.
  mApp.GetSharedImage("a", "dropped");
  EXPECT_TRUE(mApp.mCleanSharedImages);
  // A handle bound again before the clean keeps its entry.
  SharedImageRef aRebound = mApp.CheckSharedImage("a", "dropped");
  mApp.CleanSharedImages();
  EXPECT_FALSE(mApp.mCleanSharedImages);
  EXPECT_EQ(mApp.mSharedImageMap.size(), 2u);
  aRebound.Release();
  mApp.CleanSharedImages();
  EXPECT_EQ(mApp.mSharedImageMap.size(), 1u);
  EXPECT_NE(aKept.GetDDImage(), nullptr);
}

// Deleting too much or too little shows as a sanitizer report.
TEST_F(SharedImageTest, SetSharedImageOwnsWhatItIsGiven) {
  DDImage* aFirst = new DDImage(&mDisplay);
  bool isNew = false;
  SharedImageRef aRef = mApp.SetSharedImage("made", "", aFirst, &isNew);
  EXPECT_TRUE(isNew);
  // Setting the image that the entry already holds must not delete it as a replaced one would be;
  // isNew is false because "MADE" meets "made".
  EXPECT_EQ(mApp.SetSharedImage("MADE", "", aFirst, &isNew).GetDDImage(), aFirst);
  EXPECT_FALSE(isNew);
  DDImage* aSecond = new DDImage(&mDisplay);
  mApp.SetSharedImage("made", "", aSecond);
  // aRef was bound before the change and still sees the new image, because handles point to the
  // entry and not to the image in it.
  EXPECT_EQ(aRef.GetDDImage(), aSecond);
  EXPECT_EQ(mDisplay.mDDImageSet.count(aFirst), 0u) << "the replaced image is deleted";
}

TEST_F(SharedImageTest, UnsharedImages) {
  Fayn::MemoryImage* anImage = new Fayn::MemoryImage(&mApp);
  SharedImageRef anOwner;
  anOwner = anImage;
  // Assigning a plain pointer does not make the handle the owner; the test sets that itself. From
  // here on anOwner deletes the image when it lets go of it.
  anOwner.mOwnsUnshared = true;
  anOwner = anImage;  // the same image again: still held, not deleted
  EXPECT_EQ(anOwner.GetMemoryImage(), anImage);

  SharedImageRef aCopy(anOwner);
  EXPECT_EQ(aCopy.GetMemoryImage(), anImage);
  // The copy constructor takes over the pointer but not the ownership, so the image is not deleted
  // twice. Copy assignment behaves differently: it takes no unshared image at all and leaves the
  // handle empty.
  EXPECT_FALSE(aCopy.mOwnsUnshared);
  SharedImageRef anAssigned;
  anAssigned = anOwner;
  EXPECT_EQ(anAssigned.GetMemoryImage(), nullptr);
  // Releasing the copy must leave the image alive for anOwner. It also has to happen before the
  // next assignment deletes the image, or aCopy would point to freed memory.
  aCopy.Release();

  // Owning carries over to the next unshared image; the first is deleted.
  Fayn::MemoryImage* aNext = new Fayn::MemoryImage(&mApp);
  anOwner = aNext;
  EXPECT_EQ(mApp.mMemoryImageSet.count(anImage), 0u);
  EXPECT_TRUE(anOwner.mOwnsUnshared);
  EXPECT_EQ(static_cast<Fayn::MemoryImage*>(anOwner), aNext);
  // aNext is a plain MemoryImage, so asking for it as a DDImage gives null.
  EXPECT_EQ(static_cast<DDImage*>(anOwner), nullptr);
}

TEST_F(SharedImageTest, AssigningAHandleToItselfKeepsItsEntry) {
  PutPng("a.png", 0xFF000000);
  SharedImageRef aRef = mApp.GetSharedImage("a");
  SharedImageRef& aSame = aRef;
  // If the handle let go of its entry before binding again, the count would touch zero and
  // mCleanSharedImages would be set, which the last check would show.
  aRef = aSame;
  EXPECT_NE(aRef.GetDDImage(), nullptr);
  EXPECT_EQ(aRef.mShared->mRefCount, 1);
  EXPECT_FALSE(mApp.mCleanSharedImages);
}

// Handles are bound, copied and released on several threads while another cleans; run under
// ThreadSanitizer too.
TEST_F(SharedImageTest, HandlesOnTwoThreads) {
  PutPng("a.png", 0xFF000000);
  PutPng("b.png", 0xFF0000FF);
  SharedImageRef aHeld = mApp.GetSharedImage("a");
  auto aWork = [this](const char* theName) {
    for (int i = 0; i < 200; ++i) {
      SharedImageRef aRef = mApp.GetSharedImage(theName, i % 2 == 0 ? "" : "v");
      SharedImageRef aCopy(aRef);
      aCopy = mApp.CheckSharedImage(theName, "");
      // Each thread cleans at i = 0, 50, 100 and 150 while it still holds handles itself and the
      // other thread is binding its own.
      if (i % 50 == 0) mApp.CleanSharedImages();
    }
  };
  std::thread aFirst(aWork, "a");
  std::thread aSecond(aWork, "b");
  aFirst.join();
  aSecond.join();
  // Every handle made in the threads is gone, so only aHeld may be counted. A lost update of the
  // count would leave another number here, and the clean below must then leave just this entry.
  EXPECT_EQ(aHeld.mShared->mRefCount, 1);
  ASSERT_NE(aHeld.GetDDImage(), nullptr);
  mApp.CleanSharedImages();
  EXPECT_EQ(mApp.mSharedImageMap.size(), 1u);
}

// A thread that asks for a name while another thread loads it waits for that load and gets the image, not
// the entry's empty start; run under ThreadSanitizer too.
TEST_F(SharedImageTest, OneImageAskedForOnTwoThreads) {
  ImageLib::Image aLarge;
  aLarge.mWidth = 256;
  aLarge.mHeight = 256;
  aLarge.mBits = new uint32_t[256 * 256];
  // The product wraps at 32 bits and its upper 24 bits become the colour, so i = 1 gives
  // 0xFF9E3779. Such scattered pixels hardly compress, which gives the load some work to do while
  // the other threads ask.
  for (int i = 0; i < 256 * 256; ++i) aLarge.mBits[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
  ASSERT_TRUE(ImageLib::WritePNGImage(Path("large.png"), &aLarge));
  constexpr int kThreads = 3;
  for (int aRound = 0; aRound < 8; ++aRound) {
    std::atomic<int> aReady{0};
    std::atomic<int> anEmpty{0};
    std::atomic<int> aCreated{0};
    std::vector<std::thread> aThreads;
    for (int t = 0; t < kThreads; ++t)
      aThreads.emplace_back([&] {
        ++aReady;
        while (aReady < kThreads) std::this_thread::yield();
        bool isNew = false;
        SharedImageRef aRef = mApp.GetSharedImage("large", "", &isNew);
        if (aRef.GetDDImage() == nullptr || aRef->mWidth != 256) ++anEmpty;
        if (isNew) ++aCreated;
      });
    for (std::thread& aThread : aThreads) aThread.join();
    EXPECT_EQ(anEmpty, 0) << "round " << aRound;
    // Exactly one thread may be told that it made the entry, whichever of them comes first.
    EXPECT_EQ(aCreated, 1) << "round " << aRound;
    // All handles ended with their threads, so the clean empties the map and the next round has to
    // load the file again.
    mApp.CleanSharedImages();
    ASSERT_TRUE(mApp.mSharedImageMap.empty());
  }
}

}  // namespace
