// Loading groups one resource per call, their references, and giving them back.
#include "ManifestFolder.h"
#include "Support/TestResourceManager.h"

using Fayn::ResourceManager;
using TestSupport::TestResourceManager;

namespace {

class GroupLoadingTest : public ManifestFolderTest {
 protected:
  void SetUp() override {
    Write("resources.xml",
          "<ResourceManifest>\n"
          "<Resources id='Main'>\n"
          "<Image path='a.png'/>\n<Image path='!program' id='prog'/>\n<Sound path='s.ogg'/>\n"
          "<Font path='f.txt'/>\n<TavrinAnim path='t.pam'/>\n<PIEffect path='p.ppf'/>\n"
          "</Resources>\n"
          "<Resources id='Programs'>\n<Image path='!program' id='p1'/>\n<Sound path='!program' id='p2'/>\n"
          "</Resources>\n"
          "<Resources id='Other'>\n<Image path='o.png'/>\n</Resources>\n"
          "</ResourceManifest>\n");
    ASSERT_TRUE(mManager.ParseResourcesFile(Path("resources.xml"))) << mManager.GetErrorText();
  }

  ResourceManager::BaseRes* Res(int theType, const std::string& theId) {
    return mManager.GetBaseRes(theType, theId);
  }

  TestResourceManager mManager;
};

TEST_F(GroupLoadingTest, EachCallMakesOneRealLoadAndProgramResourcesOnlyTakeAReference) {
  mManager.StartLoadResources("main");
  EXPECT_EQ(mManager.GetNumResources("main"), 5);  // the program image costs no step
  int aTrueCalls = 0;
  while (mManager.LoadNextResource()) {
    ++aTrueCalls;
    EXPECT_EQ(mManager.mLoadCount, aTrueCalls);
  }
  EXPECT_EQ(aTrueCalls, 5);
  EXPECT_FALSE(mManager.HadError());
  for (auto* aRes : mManager.mResGroupMap["Main"]) {
    EXPECT_EQ(aRes->mRefCount, 1) << aRes->mId;
    EXPECT_TRUE(aRes->mDirectLoaded) << aRes->mId;
  }
  EXPECT_EQ(mManager.mLoads.count("prog"), 0u);
  // Only LoadResources marks a group as loaded.
  EXPECT_FALSE(mManager.IsGroupLoaded("Main"));

  // A group of program resources only: the first call ends it without an error.
  mManager.StartLoadResources("Programs");
  EXPECT_FALSE(mManager.LoadNextResource());
  EXPECT_FALSE(mManager.HadError());
  EXPECT_EQ(Res(0, "p1")->mRefCount, 1);
  EXPECT_EQ(Res(1, "p2")->mRefCount, 1);
  EXPECT_EQ(mManager.GetNumResources("Programs"), 0);
  EXPECT_EQ(mManager.GetNumResources(""), 9);  // every record, program ones included
}

TEST_F(GroupLoadingTest, AFailedLoadKeepsItsReferenceAndBlocksUntilTheNextStart) {
  mManager.mFailing = {"s"};
  mManager.StartLoadResources("Main");
  EXPECT_TRUE(mManager.LoadNextResource());   // a
  EXPECT_FALSE(mManager.LoadNextResource());  // prog passed over, s fails
  EXPECT_TRUE(mManager.HadError());
  EXPECT_EQ(mManager.GetErrorText(), "Cannot load s");
  EXPECT_EQ(Res(1, "s")->mRefCount, 1);
  EXPECT_TRUE(Res(1, "s")->mDirectLoaded);
  EXPECT_FALSE(mManager.LoadNextResource());
  EXPECT_EQ(mManager.mLoadCount, 2);

  // The next start clears the error and loading goes on with the next group.
  mManager.StartLoadResources("Other");
  EXPECT_FALSE(mManager.HadError());
  EXPECT_TRUE(mManager.LoadNextResource());
  EXPECT_EQ(mManager.mLoads["o"], 1);

  // Deleting the group gives the failed record's reference back too.
  mManager.DeleteResources("Main");
  EXPECT_EQ(Res(1, "s")->mRefCount, 0);
  EXPECT_FALSE(mManager.LoadResources("Main"));
  EXPECT_FALSE(mManager.IsGroupLoaded("Main"));
}

TEST_F(GroupLoadingTest, LoadTwiceDeleteOnceAndGroupsIgnoreCase) {
  ASSERT_TRUE(mManager.LoadResources("Main"));
  ASSERT_TRUE(mManager.LoadResources("MAIN"));
  EXPECT_EQ(mManager.mLoadCount, 5);
  EXPECT_TRUE(mManager.IsGroupLoaded("main"));
  ResourceManager::BaseRes* anImage = Res(0, "a");
  EXPECT_EQ(anImage->mRefCount, 2);

  // Deleting under another spelling frees what "Main" loaded: the direct-load mark counts once.
  mManager.DeleteResources("main");
  EXPECT_FALSE(mManager.IsGroupLoaded("Main"));
  EXPECT_EQ(anImage->mRefCount, 1);
  EXPECT_NE(mManager.GetImage("a").GetDDImage(), nullptr);
  mManager.DeleteResources("mAiN");  // nothing marked any more
  EXPECT_EQ(anImage->mRefCount, 1);

  // A group name the manifest never defined loads nothing and counts as loaded.
  EXPECT_TRUE(mManager.LoadResources("Nowhere"));
  EXPECT_TRUE(mManager.IsGroupLoaded("NOWHERE"));
}

TEST_F(GroupLoadingTest, ARecordLoadedByAHandleIsPassedOverAndStaysWhileTheHandleLasts) {
  Fayn::ResourceRef aHandle = mManager.GetImageRef("a");
  EXPECT_EQ(mManager.mLoadCount, 1);
  ASSERT_TRUE(mManager.LoadResources("Main"));
  EXPECT_EQ(mManager.mLoads["a"], 1);
  EXPECT_EQ(Res(0, "a")->mRefCount, 2);
  mManager.DeleteResources("Main");
  EXPECT_EQ(Res(0, "a")->mRefCount, 1);
  EXPECT_NE(static_cast<Fayn::DDImage*>(aHandle), nullptr);
  EXPECT_EQ(Res(1, "s")->mRefCount, 0);
  EXPECT_EQ(mManager.GetSound("s"), -1);
}

TEST_F(GroupLoadingTest, AnEmptyGroupNameGivesBackEveryGroupsReferences) {
  ASSERT_TRUE(mManager.LoadResources("Main"));
  ASSERT_TRUE(mManager.LoadResources("Other"));
  mManager.DeleteResources("");
  for (int aType = 0; aType < ResourceManager::ResType_Count; ++aType)
    for (auto& anEntry : *mManager.GetMap(aType)) EXPECT_EQ(anEntry.second->mRefCount, 0) << anEntry.first;
  EXPECT_FALSE(mManager.IsGroupLoaded("Main"));
  EXPECT_FALSE(mManager.IsGroupLoaded("Other"));
  EXPECT_EQ(mManager.GetFont("f"), nullptr);
  EXPECT_EQ(mManager.GetTavrinAnim("t"), nullptr);
  EXPECT_EQ(mManager.GetPIEffect("p"), nullptr);
}

TEST_F(GroupLoadingTest, WithoutAnApplicationAnImageLoadIsAnError) {
  ResourceManager aManager(nullptr);
  ASSERT_TRUE(aManager.ParseResourcesFile(Path("resources.xml")));
  EXPECT_FALSE(aManager.LoadResources("Other"));
  EXPECT_EQ(aManager.GetErrorText(), "Failed to load image: o.png");
  aManager.DeleteResources("");
}

TEST_F(GroupLoadingTest, DestroyingTheManagerFreesEveryLoadedObject) {
  // Leaks would show under the sanitizers: every object is freed whatever its count.
  auto aManager = std::make_unique<TestResourceManager>();
  ASSERT_TRUE(aManager->ParseResourcesFile(Path("resources.xml")));
  ASSERT_TRUE(aManager->LoadResources("Main"));
  aManager->LoadFont("f");
  aManager.reset();
}

#ifndef NDEBUG
TEST_F(GroupLoadingTest, DebugBuildsReportHandlesStillHeldWhenTheManagerGoes) {
  auto aManager = std::make_unique<TestResourceManager>();
  ASSERT_TRUE(aManager->ParseResourcesFile(Path("resources.xml")));
  Fayn::ResourceRef aHandle = aManager->GetImageRef("a");
  Fayn::ResourceRef anotherHandle = aHandle;
  testing::internal::CaptureStderr();
  aManager.reset();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "ResourceManager destroyed with 2 resource handle(s) still held\n");
  // The records are gone: these handles must not touch them.
  aHandle.mRes = nullptr;
  anotherHandle.mRes = nullptr;
}
#endif

}  // namespace
