// Drawing compositions on a recording image: which entries show at a frame, the transforms passed down,
// opacity, additive drawing, the pre-layer hook and nested compositions' local frames.
#include "AELib/Composition.h"
#include "AELib/CumulativeTransform.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "Support/RecordingImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An image layer of a 20 x 10 picture with the defaults of a 100 x 60 composition: drawn with its centre
// on the composition's centre.
AELib::Layer* PictureLayer(Fayn::MemoryImage* thePicture, const std::string& theName) {
  // The image is set from a raw pointer to the fixture's picture. The defaults put the position at
  // (50, 30) and the anchor at the picture's centre, (10, 5).
  auto* aLayer = new AELib::Layer();
  aLayer->mName = theName;
  Fayn::SharedImageRef aRef;
  aRef = thePicture;
  aLayer->SetImage(aRef);
  aLayer->EnsureTimelineDefaults(100, 60);
  return aLayer;
}

class CompositionDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mPicture.Create(20, 10);
    mComposition.mName = "Main";
    mComposition.mWidth = 100;
    mComposition.mHeight = 60;
    mComposition.SetMaxDuration(30);
    mComposition.EnsureTimelineDefaults(100, 60);
  }
  // The translations of the matrices drawn since the last call.
  std::vector<std::pair<float, float>> Drawn() {
    std::vector<std::pair<float, float>> aMoves;
    // Column 2 of the matrix holds the translation, x in row 0 and y in row 1.
    for (const Fayn::FaynMatrix3& m : mCanvas.mMatrices) aMoves.emplace_back(m.m[0][2], m.m[1][2]);
    // The recorded calls go too, so a test that wants them must fetch them before it calls this.
    mCanvas.mMatrices.clear();
    mCanvas.mCalls.clear();
    return aMoves;
  }

  // Members are destroyed in reverse order: the composition goes first, while the picture its
  // layers point at still exists.
  Fayn::MemoryImage mPicture;
  Support::RecordingImage mCanvas{200, 120};
  Fayn::Graphics mGraphics{&mCanvas};
  AELib::Composition mComposition;
};

TEST_F(CompositionDrawTest, AnEntryShowsFromItsStartForItsDuration) {
  // Start 10 and duration 5 cover frames 10 to 14; frame 15 is the first after them without a
  // draw.
  mComposition.AddLayer(PictureLayer(&mPicture, "a"), 10, 5, 0);
  std::vector<int> aShown;
  for (int f = 8; f < 17; ++f) {
    mComposition.Draw(&mGraphics, nullptr, f, 1);
    if (!Drawn().empty()) aShown.push_back(f);
  }
  EXPECT_EQ(aShown, (std::vector<int>{10, 11, 12, 13, 14}));
  // 12 lies within the entry's frames, so a draw shows that -1 was replaced; taken as it stands it
  // would come before the start.
  mComposition.mUpdateCount = 12;
  mComposition.Draw(&mGraphics, nullptr, -1, 1);
  EXPECT_EQ(Drawn().size(), 1u) << "frame -1 is the update count";
}

TEST_F(CompositionDrawTest, TheCompositionsOwnTransformJoinsAGivenOneEachCall) {
  mComposition.AddLayer(PictureLayer(&mPicture, "a"), 0, 30, 0);
  mComposition.Draw(&mGraphics, nullptr, 0, 1);
  EXPECT_EQ(Drawn(), (std::vector<std::pair<float, float>>{{50, 30}})) << "a null transform skips its own";
  AELib::CumulativeTransform aTransform;
  // Drawing moves the caller's record and leaves it moved. The default position is (50, 30) and
  // the opacity timeline holds (1, 0), so the step is (49, 30): x is 50 + 49 = 99, then 148 when
  // the same record is passed again.
  mComposition.Draw(&mGraphics, &aTransform, 0, 1);
  // Its default position, less the anchor that reads its opacity.
  EXPECT_EQ(Drawn(), (std::vector<std::pair<float, float>>{{50 + 49, 30 + 30}}));
  mComposition.Draw(&mGraphics, &aTransform, 0, 1);
  EXPECT_EQ(Drawn(), (std::vector<std::pair<float, float>>{{50 + 2 * 49, 30 + 2 * 30}})) << "applied twice";
  AELib::CumulativeTransform aHalf;
  // A new record starts without an offset. In x, the position gives 50 / 2 = 25, the picture's
  // centre lies 10 - 10 / 2 = 5 further on, and the composition adds 49 / 2 = 24.5.
  mComposition.Draw(&mGraphics, &aHalf, 0, 0.5f);
  // The layer's anchor at half scale, less half the picture, and both positions at half scale.
  EXPECT_EQ(Drawn(), (std::vector<std::pair<float, float>>{{25 + 5 + 24.5f, 15 + 2.5f + 15}}));
}

TEST_F(CompositionDrawTest, OpacityAndAdditiveDrawing) {
  AELib::Layer* aLayer = PictureLayer(&mPicture, "a");
  mComposition.AddLayer(aLayer, 0, 30, 0);
  struct Case {
    const char* mWhat;
    float mLayerOpacity;
    float mTransformOpacity;
    bool mLayerAdditive;
    bool mCompositionAdditive;
    size_t mDraws;
    // Alpha is the top byte: 0.5 * 255 = 127.5 is cut to 127, hence 0x7FFFFFFF.
    double mColor;
    double mMode;
  };
  const Case aCases[] = {
      {"opaque", 1, 1, false, false, 1, 0xFFFFFFFF, 0},
      {"half the layer", 0.5f, 1, false, false, 1, 0x7FFFFFFF, 0},
      {"half the transform", 1, 0.5f, false, false, 1, 0x7FFFFFFF, 0},
      {"nothing at zero", 0, 1, false, false, 0, 0, 0},
      {"an additive layer", 1, 1, true, false, 1, 0xFFFFFFFF, 1},
      {"an additive composition", 1, 1, false, true, 1, 0xFFFFFFFF, 1},
  };
  for (const Case& aCase : aCases) {
    // The defaults made this first keyframe; without them there would be no element to change.
    aLayer->mOpacity.mKeyframes[0].mValue1 = aCase.mLayerOpacity;
    aLayer->mAdditive = aCase.mLayerAdditive;
    mComposition.mAdditive = aCase.mCompositionAdditive;
    // Each case takes a new record, since the last draw moved the one before.
    AELib::CumulativeTransform aTransform;
    aTransform.mOpacity = aCase.mTransformOpacity;
    mComposition.Draw(&mGraphics, &aTransform, 0, 1);
    const auto aCalls = mCanvas.CallsNamed("BltMatrix");
    Drawn();
    ASSERT_EQ(aCalls.size(), aCase.mDraws) << aCase.mWhat;
    if (aCase.mDraws == 0) continue;
    EXPECT_EQ(aCalls[0].mArgs[6], aCase.mColor) << aCase.mWhat;
    EXPECT_EQ(aCalls[0].mArgs[7], aCase.mMode) << aCase.mWhat;
    EXPECT_FALSE(aTransform.mAdditive) << aCase.mWhat << ": the record is restored after each entry";
    EXPECT_FALSE(mGraphics.GetColorizeImages()) << aCase.mWhat;
    EXPECT_EQ(mGraphics.GetDrawMode(), 0) << aCase.mWhat;
  }
}

struct HookLog {
  std::vector<std::string> mLayers;
  // Draws already recorded at each hook call, in step with mLayers.
  std::vector<size_t> mDrawsBefore;
  Support::RecordingImage* mCanvas = nullptr;
};

void LogHook(Fayn::Graphics*, const AELib::Layer* theLayer, void* theData) {
  // The pointer is the one set as mPreLayerDrawData, so that must point to a HookLog.
  auto* aLog = static_cast<HookLog*>(theData);
  aLog->mLayers.push_back(theLayer->GetName());
  aLog->mDrawsBefore.push_back(aLog->mCanvas->CallsNamed("BltMatrix").size());
}

TEST_F(CompositionDrawTest, TheHookRunsBeforeEachImageLayerAndNestedLayersRunOnTheirOwnClock) {
  auto* aNested = new AELib::Composition();
  aNested->mName = "inner";
  // Shown from local frame 5: the entry starts at 10 with offset 3, so at frame 12 and later.
  aNested->AddLayer(PictureLayer(&mPicture, "late"), 5, 10, 0);
  mComposition.AddLayer(PictureLayer(&mPicture, "top"), 0, 30, 0);
  mComposition.AddLayer(aNested, 10, 20, 3);
  mComposition.AddLayer(PictureLayer(&mPicture, "bottom"), 0, 30, 0);
  HookLog aLog;
  aLog.mCanvas = &mCanvas;
  mComposition.mPreLayerDrawFunc = &LogHook;
  mComposition.mPreLayerDrawData = &aLog;
  // The nested entry's local frame is 11 - 10 + 3 = 4, one short of its layer's start.
  mComposition.Draw(&mGraphics, nullptr, 11, 1);
  EXPECT_EQ(Drawn().size(), 2u) << "the nested layer is not yet shown";
  mComposition.Draw(&mGraphics, nullptr, 12, 1);
  EXPECT_EQ(Drawn().size(), 3u);
  EXPECT_EQ(aLog.mLayers, (std::vector<std::string>{"bottom", "top", "bottom", "top"}))
      << "last to first; nested compositions have hooks of their own";
  // Drawn() cleared the calls between the two draws, so the counts start at 0 again. In the second
  // draw the nested picture comes between the other two, so the hook for "top" sees two.
  EXPECT_EQ(aLog.mDrawsBefore, (std::vector<size_t>{0, 1, 0, 2}));
}

}  // namespace
