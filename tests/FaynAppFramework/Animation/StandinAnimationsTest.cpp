// The stand-in animations of data/standin-anims.txt, as the stand-in tool writes them, through the player:
// each loads (its pictures as files beside it), plays its label to the end in its length and draws
// frames that differ.
#include "AnimationFixture.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "StandinAnims.h"
#include "Support/FileContents.h"
#include "Support/RecordingImage.h"

#include <cmath>
#include <set>

namespace {

using AnimTest::AnimationTest;

TEST_F(AnimationTest, StandinAnimationsPlayTheirLabelsToTheEndAndMove) {
  std::vector<Standin::AnimRecipe> aRecipes;
  std::string anError;
  ASSERT_TRUE(Standin::ReadAnimRecipes(TestSupport::ReadFile(PELLACORD_SOURCE_DIR "/data/standin-anims.txt"),
                                       aRecipes, anError))
      << anError;
  EXPECT_EQ(aRecipes.size(), 21u);
  for (const Standin::AnimRecipe& aRecipe : aRecipes) {
    SCOPED_TRACE(aRecipe.mRow);
    Qam::File aFile = Standin::StandinAnimation(aRecipe);
    // The manifest's pictures stand beside the file under the names before their "|".
    std::set<std::string> aPictures;
    for (Qam::Image& anImage : aFile.mImages) {
      anImage.mName = anImage.mName.substr(0, anImage.mName.find('|'));
      if (!anImage.mName.empty() && aPictures.insert(anImage.mName).second)
        PutPng("anims/" + anImage.mName, 16, 16, 0xFF80C040u);
    }
    auto anAnim = Load(aFile);
    ASSERT_EQ(anAnim->mError, "");
    ASSERT_TRUE(anAnim->Play(aRecipe.mLabel));
    Support::RecordingImage aCanvas(aRecipe.mWidth, aRecipe.mHeight);
    Fayn::Graphics g(&aCanvas);
    // What each drawn frame blits, and with which matrices.
    std::vector<std::pair<std::vector<Support::CallRecorder::Call>, std::vector<float>>> aFrames;
    int anUpdates = 0;
    for (; anAnim->IsActive() && anUpdates < 2000; ++anUpdates) {
      anAnim->Update();
      if (anUpdates % 30 == 0) {
        aCanvas.mCalls.clear();
        aCanvas.mMatrices.clear();
        anAnim->Draw(&g);
        std::vector<float> anEntries;
        for (const Fayn::FaynMatrix3& aMatrix : aCanvas.mMatrices)
          for (const auto& aRow : aMatrix.m)
            anEntries.insert(anEntries.end(), std::begin(aRow), std::end(aRow));
        aFrames.emplace_back(aCanvas.mCalls, anEntries);
      }
    }
    // 100 updates a second; the frame arithmetic may land one update either way.
    EXPECT_NEAR(anUpdates, aRecipe.mSeconds * 100, 1);
    EXPECT_EQ(anAnim->GetMainFrameNum(), anAnim->GetMainFrameCount() - 1);
    ASSERT_GE(aFrames.size(), 2u);
    EXPECT_FALSE(aFrames[0].first.empty());
    EXPECT_NE(aFrames[0], aFrames[1]);
  }
}

}  // namespace
