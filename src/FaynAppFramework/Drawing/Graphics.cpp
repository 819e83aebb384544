/*
 * Ties a drawing state to one destination image and one device context, and keeps that state up to
 * date. Construction fixes the destination first, because both the clip and the choice of device
 * depend on it. Translation, scale origin and clip are held in destination coordinates, so drawing
 * code can combine them directly. Saved states live in a list here while the device keeps its own
 * stack, so each PushState needs its PopState to hold the two in step.
 */
#include "FaynAppFramework/Drawing/Graphics.h"

#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Drawing/NullRenderDevice.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Renderer/RenderDevice.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"

namespace Fayn {

GraphicsState::GraphicsState()
    : mDestImage(nullptr),
      mTranslateX(0),
      mTranslateY(0),
      mScaleX(1),
      mScaleY(1),
      mScaleOriginX(0),
      mScaleOriginY(0),
      mClipRect(0, 0, 0, 0),
      mColor(0, 0, 0, 255),
      mFont(nullptr),
      mDrawMode(0),
      mColorizeImages(false),
      mFastStretch(false),
      mColorEscapes(true),
      mLinearBlend(false),
      mIs3D(true) {}

Image* GraphicsState::StaticImage() {
  static Image sStaticImage;
  return &sStaticImage;
}

Graphics::Graphics(Image* theDestImage)
    : mRenderDevice(nullptr), mRenderContext(nullptr), mGraphics3D(nullptr) {
  // From here on mDestImage is not null, which the clip calculations and InitRenderInfo rely on
  // when they dereference it.
  mDestImage = theDestImage != nullptr ? theDestImage : StaticImage();
  mClipRect = TRect<int>(0, 0, mDestImage->GetWidth(), mDestImage->GetHeight());
  InitRenderInfo(nullptr);
}

Graphics::Graphics(const Graphics& theGraphics)
    : GraphicsState(), mRenderDevice(nullptr), mRenderContext(nullptr), mGraphics3D(nullptr) {
  // The state goes first, since InitRenderInfo creates the context for mDestImage. The parent's
  // handle only serves as the base of a new one.
  CopyStateFrom(&theGraphics);
  InitRenderInfo(&theGraphics);
}

Graphics::~Graphics() {
  // The 3D face holds a copy of the handle, so it goes before the context is released.
  delete mGraphics3D;
  mRenderDevice->DeleteContext(mRenderContext);
}

void Graphics::InitRenderInfo(const Graphics* theParent) {
  mGraphics3D = nullptr;
  mIs3D = true;

  // Without an application, a display or its 3D device (tools, tests, early start-up) only the software
  // and null paths remain.
  RenderDevice3D* aDevice3D = nullptr;
  if (gFaynAppBase != nullptr && gFaynAppBase->mDDInterface != nullptr)
    aDevice3D = gFaynAppBase->mDDInterface->mD3DInterface;
  if (aDevice3D != nullptr) {
    HRenderContext aContext = aDevice3D->CreateContext(
        mDestImage, theParent != nullptr ? theParent->mRenderContext : HRenderContext());
    if (aContext.IsValid()) {
      mRenderDevice = aDevice3D;
      mRenderContext = aContext;
      mGraphics3D = new Graphics3D(this, aDevice3D, mRenderContext);
    }
  }

  // Reached without a 3D device, and also when that device gave no valid context for this
  // destination.
  if (!mRenderContext.IsValid()) {
    MemoryImage* aMemoryImage = mDestImage->AsMemoryImage();
    if (aMemoryImage != nullptr)
      mRenderDevice = aMemoryImage;
    else
      mRenderDevice = NullRenderDevice::Get();
    mRenderContext = mRenderDevice->CreateContext(mDestImage, HRenderContext());
    delete mGraphics3D;
    mGraphics3D = nullptr;
    mIs3D = true;
  }
}

void Graphics::SetAsCurrentContext() { mRenderDevice->SetCurrentContext(mRenderContext); }

void Graphics::PushState() {
  // Only the GraphicsState part of the object is stored; device, context and 3D face are not
  // saved.
  mStateStack.push_back(*this);
  SetAsCurrentContext();
  mRenderDevice->PushState();
}

void Graphics::PopState() {
  if (!mStateStack.empty()) {
    // Copied before the pop, which destroys the entry being read.
    CopyStateFrom(&mStateStack.back());
    mStateStack.pop_back();
  }
  SetAsCurrentContext();
  mRenderDevice->PopState();
}

void Graphics::Translate(int theX, int theY) {
  mTranslateX += theX;
  mTranslateY += theY;
}

void Graphics::TranslateF(float theX, float theY) {
  mTranslateX += theX;
  mTranslateY += theY;
}

void Graphics::SetScale(float theScaleX, float theScaleY, float theOriginX, float theOriginY) {
  mScaleX = theScaleX;
  mScaleY = theScaleY;
  // With a translation of 10, an origin of 5 is stored as 15. A later Translate does not move it.
  mScaleOriginX = mTranslateX + theOriginX;
  mScaleOriginY = mTranslateY + theOriginY;
}

void Graphics::SetClipRect(int theX, int theY, int theWidth, int theHeight) {
  // Replaces the old clip. With a translation of 10 on a 40-wide image, x 0 and width 50 leave 10
  // to 40, a width of 30.
  mClipRect = TRect<int>(0, 0, mDestImage->GetWidth(), mDestImage->GetHeight())
                  .Intersection(TRect<int>(DestX(theX), DestY(theY), theWidth, theHeight));
}

void Graphics::SetClipRect(const TRect<int>& theRect) {
  SetClipRect(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

void Graphics::ClipRect(int theX, int theY, int theWidth, int theHeight) {
  mClipRect = mClipRect.Intersection(TRect<int>(DestX(theX), DestY(theY), theWidth, theHeight));
}

void Graphics::ClipRect(const TRect<int>& theRect) {
  ClipRect(theRect.mX, theRect.mY, theRect.mWidth, theRect.mHeight);
}

void Graphics::ClearClipRect() {
  mClipRect = TRect<int>(0, 0, mDestImage->GetWidth(), mDestImage->GetHeight());
}

}  // namespace Fayn
