/*
 * Checks the state a Graphics carries and the device it picks. Clip, translation and scale are
 * read straight from its fields after a few calls, and the state stack is checked by changing
 * everything between a push and a pop. The device tests install a recording 3D device for their
 * scope and follow which context is created, derived, selected and deleted. A last test covers the
 * measurements a Font gets from its base class.
 */
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Drawing/NullRenderDevice.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include "Support/FakeFont.h"
#include "Support/RecordingImage.h"
#include "Support/Scoped3DDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Fayn::Graphics;
using Fayn::TRect;

TEST(GraphicsStateTest, ClipTranslationAndScaleCases) {
  struct Row {
    std::string name;
    std::function<void(Graphics&)> act;
    TRect<int> clip;
  };
  // SetClipRect replaces the clip and ClipRect only narrows it, both within the 100 by 50 image:
  // (-10, 40, 500, 500) becomes (0, 40, 100, 10). Once ClipRect has emptied the clip, further
  // narrowing keeps it empty, and SetClipRect opens it again.
  const Row kRows[] = {
      {"new context clips to the image", [](Graphics&) {}, {0, 0, 100, 50}},
      {"translated clip",
       [](Graphics& g) { g.Translate(10, 20), g.SetClipRect(0, 0, 5, 5); },
       {10, 20, 5, 5}},
      {"10.7 truncates to 10",
       [](Graphics& g) { g.TranslateF(10.7f, 0), g.SetClipRect(0, 0, 5, 5); },
       {10, 0, 5, 5}},
      {"-0.7 truncates to 0, not -1",
       [](Graphics& g) { g.TranslateF(-0.7f, 0), g.SetClipRect(0, 0, 5, 5); },
       {0, 0, 5, 5}},
      {"SetClipRect stays inside the image",
       [](Graphics& g) { g.SetClipRect(-10, 40, 500, 500); },
       {0, 40, 100, 10}},
      {"ClipRect outside gives the origin, and cannot grow again",
       [](Graphics& g) { g.ClipRect(0, 0, 10, 10), g.ClipRect(50, 30, 5, 5), g.ClipRect(0, 0, 100, 50); },
       {0, 0, 0, 0}},
      {"SetClipRect after an empty clip resets it",
       [](Graphics& g) { g.ClipRect(200, 200, 5, 5), g.SetClipRect(1, 2, 3, 4); },
       {1, 2, 3, 4}},
      {"ClearClipRect", [](Graphics& g) { g.ClipRect(1, 1, 1, 1), g.ClearClipRect(); }, {0, 0, 100, 50}},
  };
  Fayn::MemoryImage anImage;
  anImage.Create(100, 50);
  for (const Row& r : kRows) {
    // Each case gets a fresh context, so no clip or translation carries over to the next one.
    Graphics g(&anImage);
    r.act(g);
    EXPECT_EQ(g.mClipRect, r.clip) << r.name;
  }

  Graphics g(&anImage);
  g.Translate(100, 0);
  g.SetScale(2, 3, 5, 5);
  // The scale origin is stored in image coordinates: 5 plus the translation of 100 gives 105,
  // while y has no translation and stays 5.
  EXPECT_EQ(g.mScaleOriginX, 105);
  EXPECT_EQ(g.mScaleOriginY, 5);
  EXPECT_EQ(g.mScaleX, 2);
  EXPECT_EQ(g.mScaleY, 3);
}

TEST(GraphicsStateTest, PopStateRestoresEveryFieldAndAnExtraPopChangesNothing) {
  Support::RecordingImage anImage(40, 30);
  Support::FakeFont aFont;
  Graphics g(&anImage);
  g.Translate(3, 4);
  g.SetColor(Fayn::Color(1, 2, 3, 4));
  // The translation and colour set before this push are the values the pop must bring back.
  // Everything changed after it must return to what it was here, which for most fields is the new
  // context's default.
  g.PushState();
  g.SetFont(&aFont);
  g.SetColor(Fayn::Color(9, 9, 9));
  g.SetDrawMode(1);
  g.SetColorizeImages(true);
  g.SetFastStretch(true);
  g.SetLinearBlend(true);
  g.TranslateF(0.5f, 0.5f);
  g.SetScale(2, 2, 1, 1);
  g.ClipRect(5, 5, 5, 5);
  g.PopState();
  EXPECT_EQ(g.mTranslateX, 3);
  EXPECT_EQ(g.mTranslateY, 4);
  EXPECT_EQ(g.GetColor(), Fayn::Color(1, 2, 3, 4));
  EXPECT_EQ(g.GetFont(), nullptr);
  EXPECT_EQ(g.GetDrawMode(), 0);
  EXPECT_FALSE(g.GetColorizeImages() || g.GetFastStretch() || g.GetLinearBlend());
  EXPECT_EQ(g.mScaleX, 1);
  EXPECT_EQ(g.mScaleOriginX, 0);
  EXPECT_EQ(g.mClipRect, TRect<int>(0, 0, 40, 30));
  EXPECT_TRUE(g.mColorEscapes);
  // The stack is empty by now, so this pop has nothing to restore and must leave the current state
  // alone.
  g.PopState();
  EXPECT_EQ(g.GetColor(), Fayn::Color(1, 2, 3, 4));
  EXPECT_EQ(g.mTranslateX, 3);
  // The device hears every push and pop, the extra one included.
  EXPECT_EQ(anImage.CallNames(), (std::vector<std::string>{"PushState", "PopState", "PopState"}));
}

TEST(GraphicsStateTest, DeviceChoice) {
  // Without an application or a display the software and null paths still work.
  {
    Fayn::MemoryImage anImage;
    anImage.Create(4, 4);
    Graphics g(&anImage);
    EXPECT_EQ(g.mRenderDevice, static_cast<Fayn::RenderDevice*>(&anImage));
    EXPECT_EQ(g.Get3D(), nullptr);
  }
  // Installed only after the block above, which needs a context made while there is no 3D device.
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget(8, 8);
  Fayn::MemoryImage aPlain;
  aPlain.Create(8, 8);
  // This image has a size but no pixels and no drawing of its own, so its context falls back to
  // the null device yet still takes its clip from the size.
  Fayn::Image aBare;
  aBare.mWidth = 5;
  aBare.mHeight = 5;

  Graphics a3DContext(&aTarget);
  EXPECT_EQ(a3DContext.mRenderDevice, static_cast<Fayn::RenderDevice*>(&a3D.mDevice));
  ASSERT_NE(a3DContext.Get3D(), nullptr);
  EXPECT_EQ(a3DContext.Get3D()->Get2D(), &a3DContext);
  EXPECT_TRUE(a3DContext.mIs3D && a3DContext.Is3D());

  Graphics aSoftware(&aPlain);
  EXPECT_EQ(aSoftware.mRenderDevice, static_cast<Fayn::RenderDevice*>(&aPlain));
  EXPECT_EQ(aSoftware.Get3D(), nullptr);
  // mIs3D is true even for this software context, so it does not tell whether a 3D context exists.
  // Get3D being null does.
  EXPECT_TRUE(aSoftware.mIs3D);

  Graphics aNull(&aBare);
  EXPECT_EQ(aNull.mRenderDevice, static_cast<Fayn::RenderDevice*>(Fayn::NullRenderDevice::Get()));
  EXPECT_EQ(aNull.mClipRect, TRect<int>(0, 0, 5, 5));

  Graphics aNone(nullptr);
  EXPECT_EQ(aNone.mRenderDevice, static_cast<Fayn::RenderDevice*>(Fayn::NullRenderDevice::Get()));
  // A null destination is replaced by a shared static image, so mDestImage is not null. Its clip
  // is empty.
  EXPECT_EQ(aNone.mDestImage, Fayn::GraphicsState::StaticImage());
  EXPECT_EQ(aNone.mClipRect, TRect<int>(0, 0, 0, 0));
  EXPECT_EQ(aNone.Get3D(), nullptr);
  aNone.SetColor(Fayn::Color::White);
  // Drawing without a destination must pass quietly. The counts at the end of the test confirm
  // that none of it reached the 3D device.
  aNone.WinFillRect(0, 0, 10, 10);
  aNone.DrawImage(&aPlain, 0, 0);
  // Measuring still works without a destination.
  Support::FakeFont aFont(7);
  aNone.SetFont(&aFont);
  EXPECT_EQ(aNone.StringWidth(L"abc"), 21);

  // Only the render target asked the 3D device for a context.
  EXPECT_EQ(a3D.mDevice.CallsNamed("CreateContext").size(), 1u);
  EXPECT_EQ(a3D.mDevice.mStrayDraws, 0);
}

TEST(GraphicsStateTest, CopiesHaveTheirOwnStackAndTheirOwnDerivedContext) {
  Support::Scoped3DDevice a3D;
  Support::RenderTargetImage aTarget(8, 8);
  Support::RecordingRenderDevice& d = a3D.mDevice;
  {
    Graphics g(&aTarget);
    g.Translate(2, 3);
    g.SetColor(Fayn::Color(10, 20, 30));
    g.PushState();
    {
      Graphics aCopy(g);
      EXPECT_EQ(aCopy.mTranslateX, 2);
      EXPECT_EQ(aCopy.GetColor(), Fayn::Color(10, 20, 30));
      // A copy takes the current state but not the saved ones, so a pop on it cannot bring back
      // what the original pushed.
      EXPECT_TRUE(aCopy.mStateStack.empty());
      EXPECT_EQ(g.mStateStack.size(), 1u);
      ASSERT_NE(aCopy.Get3D(), nullptr);
      EXPECT_NE(aCopy.Get3D(), g.Get3D());
      EXPECT_FALSE(aCopy.GetRenderContext() == g.GetRenderContext());
      // Derived from the original's context.
      EXPECT_EQ(d.mLiveContexts.at(reinterpret_cast<uintptr_t>(aCopy.GetRenderContext().GetPointer())),
                g.GetRenderContext());
      // Makes the copy's context current, so that its destruction at the end of this block has to
      // give the device back to the context it was derived from.
      aCopy.SetAsCurrentContext();
    }
    // Deleting the current derived context hands the device back to its parent.
    EXPECT_TRUE(d.mCurrentContext == g.GetRenderContext());
    EXPECT_EQ(d.mLiveContexts.size(), 1u);
  }
  // Both contexts are gone once their Graphics objects are, so no render context outlives its
  // owner.
  EXPECT_TRUE(d.mLiveContexts.empty());
}

TEST(GraphicsStateTest, InterleavedContextsOnOneDeviceEachSelectThemselvesBeforeDrawing) {
  Support::Scoped3DDevice a3D;
  Support::RecordingRenderDevice& d = a3D.mDevice;
  Fayn::MemoryImage aTarget, aSprite;
  aTarget.Create(64, 64);
  // The flag is what sends contexts on this image to the 3D device; without it a memory image
  // draws in software, as in the device choice test.
  aTarget.AddImageFlags(Fayn::IMAGE_FLAG_RENDER_TARGET);
  aSprite.Create(4, 4);
  Graphics a(&aTarget), b(&aTarget);
  a.SetColor(Fayn::Color::White);
  b.SetColor(Fayn::Color::White);
  const Fayn::TPoint<int> aTriangle[] = {{0, 0}, {10, 0}, {0, 10}};
  // Every entry must cause at least one device call, as the loop looks at the first one. A new
  // drawing operation is covered only once it is added here.
  const std::vector<std::function<void(Graphics&)>> kOps = {
      [&](Graphics& g) { g.WinFillRect(1, 1, 2, 2); },
      [&](Graphics& g) { g.DrawRect(1, 1, 2, 2); },
      [&](Graphics& g) { g.ClearRect(1, 1, 2, 2); },
      [&](Graphics& g) { g.DrawLine(1, 1, 5, 9); },
      [&](Graphics& g) { g.DrawLineAA(1, 1, 5, 9); },
      [&](Graphics& g) { g.PolyFill(aTriangle, 3, true); },
      [&](Graphics& g) { g.PolyFill(aTriangle, 3, false); },
      [&](Graphics& g) { g.PolyFillAA(aTriangle, 3, false); },
      [&](Graphics& g) { g.DrawImage(&aSprite, 1, 1); },
      [&](Graphics& g) { g.DrawImageF(&aSprite, 1.5f, 1); },
      [&](Graphics& g) { g.DrawImageMirror(&aSprite, 1, 1); },
      [&](Graphics& g) { g.DrawImage(&aSprite, 1, 1, 8, 8); },
      [&](Graphics& g) { g.DrawImageRotated(&aSprite, 1, 1, 0.5); },
      [&](Graphics& g) { g.DrawImageMatrix(&aSprite, Fayn::FaynTransform2D(), 1, 1); },
      [&](Graphics& g) {
        g.DrawTriangleTex(&aSprite, {0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1});
      },
      [&](Graphics& g) { g.PushState(), g.PopState(); },
      [&](Graphics& g) { g.Get3D()->SetBltDepth(0.5f); },
      [&](Graphics& g) { g.Get3D()->SetMasking(Fayn::Graphics3D::MASKMODE_Test); },
  };
  for (size_t i = 0; i < kOps.size(); ++i) {
    // Each round ends with a and the next begins with a, so a context has to select itself even
    // when it is already the current one, not just after the other has drawn.
    for (Graphics* g : {&a, &b, &a}) {
      // Marks where this operation's calls begin in the growing list. The first must be the
      // selection, and all after it must run in the drawing context.
      const size_t aFirst = d.mCalls.size();
      kOps[i](*g);
      EXPECT_GT(d.mCalls.size(), aFirst) << i;
      EXPECT_EQ(d.mCalls[aFirst].mName, "SetCurrentContext") << i;
      EXPECT_TRUE(d.AllCallsIn(g->GetRenderContext(), aFirst + 1)) << i;
    }
  }
  EXPECT_EQ(d.mStrayDraws, 0);
}

TEST(FontTest, DefaultsMeasureThroughStringWidth) {
  struct Measured final : Fayn::Font {
    // Gives A a width of its own, so the tests can tell which character was measured.
    int StringWidth(const Fayn::FaynString& s) override { return s == L"A" ? 7 : int(s.size()) * 3; }
    Fayn::Font* Duplicate() override { return new Measured(*this); }
  };
  Measured aFont;
  EXPECT_EQ(aFont.GetDescent(), 0);
  EXPECT_EQ(aFont.GetLineSpacing(), 0);
  EXPECT_EQ(aFont.CharWidth(L'A'), 7);
  // The result is the width of A alone. V would measure 3, so by default the second character has
  // no effect.
  EXPECT_EQ(aFont.CharWidthKern(L'A', L'V'), 7);
  aFont.mHeight = 20;
  aFont.mAscent = 15;
  aFont.mLineSpacingOffset = -4;
  // Descent is height minus ascent, 20 - 15 = 5. Line spacing is height plus the offset, 20 - 4 =
  // 16.
  EXPECT_EQ(aFont.GetDescent(), 5);
  EXPECT_EQ(aFont.GetLineSpacing(), 16);
  // Duplicate returns a new object that the caller owns. The copy carries the fields, so its line
  // spacing matches.
  std::unique_ptr<Fayn::Font> aCopy(aFont.Duplicate());
  EXPECT_EQ(aCopy->GetLineSpacing(), 16);
  // The qualified name bypasses the override, which shows that the base class measures every
  // string as 0 here.
  EXPECT_EQ(aCopy->Fayn::Font::StringWidth(L"xyz"), 0);
}

}  // namespace
