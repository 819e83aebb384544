/*
 * Checks what the base device classes do by themselves, using a device that records the calls it
 * receives. Outlines and scan lines must break down into WinFillRect calls with exact arguments,
 * capability questions must go to GetCapsFlags, and the default effect and filter methods must
 * leave no call behind. Handles, vertices and light colours are checked as plain values.
 */
#include "FaynAppFramework/Renderer/RenderDevice.h"

#include "Support/RecordingRenderDevice.h"

#include <gtest/gtest.h>

namespace {

using Call = Support::RecordingRenderDevice::Call;

// The colour and draw mode are fixed here, so a test using this must draw with Color(0x10, 0x20,
// 0x30) and mode 1.
Call Fill(double x, double y, double w, double h) { return {"WinFillRect", {x, y, w, h, 0xFF102030, 1}}; }

TEST(RenderDeviceTest, DrawRectIsFourFillsCoveringOneMorePixelEachWay) {
  struct Row {
    Fayn::TRect<int> rect;
    std::vector<Call> fills;
  };
  // The order is top, bottom, left, right. The sides start one row lower and are mHeight - 1 tall,
  // here 3 - 1 = 2, so no corner is filled twice, which would show with a blending mode.
  const Row kRows[] = {
      {{10, 20, 5, 3}, {Fill(10, 20, 6, 1), Fill(10, 23, 6, 1), Fill(10, 21, 1, 2), Fill(15, 21, 1, 2)}},
      // No check of its own: a flat rectangle sends edges of height -1.
      {{10, 20, 5, 0}, {Fill(10, 20, 6, 1), Fill(10, 20, 6, 1), Fill(10, 21, 1, -1), Fill(15, 21, 1, -1)}},
  };
  for (const Row& r : kRows) {
    Support::RecordingRenderDevice aDevice;
    Fayn::RenderDevice& aBase = aDevice;
    aBase.DrawRect(r.rect, Fayn::Color(0x10, 0x20, 0x30), 1);
    EXPECT_EQ(aDevice.mCalls, r.fills) << r.rect.mHeight;
  }
}

TEST(RenderDeviceTest, FillScanLinesFillsOneRowPerSpanAndNothingForNone) {
  Support::RecordingRenderDevice aDevice;
  // Spans are row, start column, width. The second shows that a negative column and a zero width
  // are passed on unchecked.
  Fayn::RenderDevice::Span aSpans[] = {{7, 3, 4}, {8, -1, 0}};
  aDevice.FillScanLines(aSpans, 0, Fayn::Color(0x10, 0x20, 0x30), 1);
  EXPECT_TRUE(aDevice.mCalls.empty());
  aDevice.FillScanLines(aSpans, 2, Fayn::Color(0x10, 0x20, 0x30), 1);
  EXPECT_EQ(aDevice.mCalls, (std::vector<Call>{Fill(3, 7, 4, 1), Fill(-1, 8, 0, 1)}));
}

TEST(RenderDeviceTest, ContextHandles) {
  int aRecord = 0;
  const Fayn::HRenderContext kOne(uintptr_t(1)), kAlsoOne(uintptr_t(1)), kNull(nullptr), kPtr(&aRecord);
  EXPECT_TRUE(kOne.IsValid());
  EXPECT_TRUE(kPtr.IsValid());
  EXPECT_FALSE(kNull.IsValid());
  EXPECT_FALSE(Fayn::HRenderContext().IsValid());
  EXPECT_TRUE(kOne == kAlsoOne);
  EXPECT_FALSE(kOne == kNull);
  EXPECT_FALSE(kOne == kPtr);
  EXPECT_EQ(kPtr.GetPointer(), &aRecord);
}

TEST(RenderDeviceTest, CubeAndVolumeSupportFollowTheCapsEachTimeShadersAlways) {
  struct Row {
    uint32_t caps;
    bool cube, volume;
  };
  const Row kRows[] = {{0x00, false, false},
                       {0x02 | 0x04, false, false},
                       {0x20, true, false},
                       {0x40, false, true},
                       {0x7F, true, true}};
  Support::RecordingRenderDevice aDevice;
  for (const Row& r : kRows) {
    aDevice.mCapsFlags = r.caps;
    EXPECT_EQ(aDevice.SupportsCubeMaps(), r.cube) << r.caps;
    EXPECT_EQ(aDevice.SupportsVolumeMaps(), r.volume) << r.caps;
    EXPECT_TRUE(aDevice.SupportsPixelShaders());
    EXPECT_TRUE(aDevice.SupportsVertexShaders());
  }
  // Two questions for each of the five rows make ten calls: the flags are not cached, and the
  // shader answers do not ask for them.
  EXPECT_EQ(aDevice.CallsNamed("GetCapsFlags").size(), 2 * std::size(kRows));
}

TEST(RenderDeviceTest, DefaultsOfEffectsAndFiltersDoNothing) {
  Support::RecordingRenderDevice aDevice;
  Fayn::RenderDevice3D& aBase = aDevice;
  // The qualified name bypasses virtual dispatch, so the base body runs even where the recorder
  // overrides the method.
  EXPECT_FALSE(aBase.Fayn::RenderDevice3D::ReloadEffects());
  aBase.Fayn::RenderDevice3D::SetBltFilter(
      [](void*, int, uint32_t, const Fayn::FaynVertex2D*, int, const Fayn::TRect<int>**) { return true; },
      &aDevice);
  aBase.Fayn::RenderDevice3D::SetDrawPrimFilter(
      [](void*, int, uint32_t, const Fayn::FaynVertex2D*, int) { return true; }, &aDevice);
  EXPECT_TRUE(aDevice.mCalls.empty());
}

TEST(RenderDeviceTest, VertexDefaults) {
  const Fayn::FaynVertex2D aVertex(3, 4, 0.5f, 0.25f);
  EXPECT_EQ(aVertex.z, 0);
  EXPECT_EQ(aVertex.rhw, 1);
  EXPECT_EQ(aVertex.color, 0u);
  EXPECT_EQ(aVertex.specular, 0u);
  EXPECT_EQ(aVertex.u, 0.5f);
  const Fayn::Graphics3D::LightColors aLight;
  EXPECT_EQ(aLight.mDiffuse, Fayn::Color::White);
  EXPECT_EQ(aLight.mAmbient, Fayn::Color::Black);
  EXPECT_EQ(aLight.mScale, 1.0f);
}

}  // namespace
