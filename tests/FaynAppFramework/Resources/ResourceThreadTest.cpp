// A group loads on a second thread, one resource per call, while the main thread takes and drops handles
// and loads images by id, as the loading thread and the main thread do at start-up. Also run under
// ThreadSanitizer.
#include "ManifestFolder.h"
#include "Support/TestResourceManager.h"

#include <atomic>
#include <thread>

using Fayn::ResourceManager;
using Fayn::ResourceRef;
using TestSupport::TestResourceManager;

namespace {

class ResourceThreadTest : public ManifestFolderTest {};

TEST_F(ResourceThreadTest, AGroupLoadsOnASecondThreadWhileTheMainThreadLooksUp) {
  constexpr int kGroupSize = 200;
  constexpr int kLevelSize = 10;
  std::string aText = "<ResourceManifest>\n<Resources id='Big'>\n";
  for (int i = 0; i < kGroupSize; ++i)
    aText += "<Image path='big" + std::to_string(i) + ".png'/>\n<Sound path='snd" + std::to_string(i) +
             ".ogg'/>\n";
  aText += "</Resources>\n<Resources id='Level'>\n";
  for (int i = 0; i < kLevelSize; ++i) aText += "<Image path='bg" + std::to_string(i) + ".png'/>\n";
  aText += "</Resources>\n</ResourceManifest>\n";
  Write("resources.xml", aText);

  TestResourceManager aManager;
  ASSERT_TRUE(aManager.ParseResourcesFile(Path("resources.xml")));
  const int aTotal = aManager.GetNumResources("big");
  ASSERT_EQ(aTotal, 2 * kGroupSize);

  std::atomic<int> aProgress{0};
  std::atomic<bool> isDone{false};
  std::thread aLoader([&] {
    aManager.StartLoadResources("Big");
    while (aManager.LoadNextResource()) ++aProgress;
    isDone = true;
  });

  int aRounds = 0;
  while (!isDone || aRounds < 20) {
    const std::string aBackground = "bg" + std::to_string(aRounds % kLevelSize);
    ResourceRef aBig = aManager.GetImageRef("big" + std::to_string(aRounds % kGroupSize));
    ResourceRef aCopy = aBig;
    EXPECT_NE(static_cast<Fayn::DDImage*>(aCopy), nullptr);
    EXPECT_NE(aManager.LoadImageA(aBackground).GetDDImage(), nullptr);
    EXPECT_TRUE(aManager.IsResourceLoaded(aBackground));
    EXPECT_TRUE(aManager.DeleteImage(aBackground));
    ++aRounds;
  }
  aLoader.join();

  EXPECT_FALSE(aManager.HadError()) << aManager.GetErrorText();
  // One step per real load: a record the main thread's handle held when the group reached it costs none.
  EXPECT_LE(aProgress, aTotal);
  EXPECT_GE(aProgress, aTotal - aRounds);
  for (int i = 0; i < kGroupSize; ++i) {
    const std::string anId = "big" + std::to_string(i);
    EXPECT_EQ(aManager.GetBaseRes(ResourceManager::ResType_Image, anId)->mRefCount, 1) << anId;
    EXPECT_NE(aManager.GetImage(anId).GetDDImage(), nullptr) << anId;
  }
  for (int i = 0; i < kLevelSize; ++i)
    EXPECT_EQ(aManager.GetBaseRes(ResourceManager::ResType_Image, "bg" + std::to_string(i))->mRefCount, 0);
  EXPECT_EQ(aManager.mOutstandingRefs, 0);
}

}  // namespace
