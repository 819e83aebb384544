#include "AELib/Layer.h"

#include "AELib/CumulativeTransform.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"

namespace AELib {

Layer& Layer::operator=(const Layer& theOther) {
  if (this == &theOther) return *this;
  mAdditive = theOther.mAdditive;
  mAnchorPoint = theOther.mAnchorPoint;
  mPosition = theOther.mPosition;
  mScale = theOther.mScale;
  mRotation = theOther.mRotation;
  mOpacity = theOther.mOpacity;
  mName = theOther.mName;
  mWidth = theOther.mWidth;
  mHeight = theOther.mHeight;
  SetImage(theOther.mImage);
  mOffsetX = theOther.mOffsetX;
  mOffsetY = theOther.mOffsetY;
  return *this;
}

void Layer::SetImage(const Fayn::SharedImageRef& theImage) {
  // Assigning a handle carries only the shared entry: the unshared image (a resource replaced in memory)
  // is carried over by hand, never owned here, so that the layer and its copies cannot free it twice.
  if (&theImage == &mImage) return;
  Fayn::MemoryImage* anUnshared = theImage.mUnshared;
  mImage = theImage;
  mImage.mUnshared = anUnshared;
  mImage.mOwnsUnshared = false;
}

void Layer::EnsureTimelineDefaults(int theWidth, int theHeight) {
  if (!mOpacity.HasInitialValue()) AddOpacity(0, 1.0f);
  if (!mRotation.HasInitialValue()) AddRotation(0, 0);
  if (!mScale.HasInitialValue()) AddScale(0, 1, 1);
  if (!mPosition.HasInitialValue()) AddPosition(0, float(theWidth / 2.0), float(theHeight / 2.0));
  Fayn::Image* anImage = GetImage();
  if (anImage != nullptr && !mAnchorPoint.HasInitialValue())
    AddAnchorPoint(0, float(anImage->GetCelWidth() / 2.0), float(anImage->GetCelHeight() / 2.0));
}

void Layer::Reset() {
  mAnchorPoint.Reset();
  mPosition.Reset();
  mScale.Reset();
  mRotation.Reset();
  mOpacity.Reset();
}

void Layer::Draw(Fayn::Graphics* g, CumulativeTransform* theTransform, int theFrame, float theScale) {
  float anOpacity = 0;
  mOpacity.GetValue(theFrame, &anOpacity, nullptr);
  float anAlpha = 255 * anOpacity;
  if (theTransform != nullptr) anAlpha *= theTransform->mOpacity;
  Fayn::Image* anImage = GetImage();
  if (!(anAlpha > 0) || anImage == nullptr) return;
  if (anAlpha != 255) {
    g->SetColorizeImages(true);
    g->SetColor(Fayn::Color(255, 255, 255, anAlpha > 255 ? 255 : int(anAlpha)));
  }
  // A timeline left empty (a layer not read from a file) reads as no anchor, no move, unit scale and no turn.
  float ax = 0, ay = 0, sx = 1, sy = 1, r = 0, px = 0, py = 0;
  mAnchorPoint.GetValue(theFrame, &ax, &ay);
  mScale.GetValue(theFrame, &sx, &sy);
  mRotation.GetValue(theFrame, &r, nullptr);
  mPosition.GetValue(theFrame, &px, &py);
  ax = ax * theScale - float(anImage->GetWidth() / 2);
  ay = ay * theScale - float(anImage->GetHeight() / 2);
  Fayn::FaynTransform2D aLocal;
  aLocal.Translate(float(mOffsetX) - ax, float(mOffsetY) - ay);
  aLocal.Scale(sx, sy);
  if (r != 0) aLocal.RotateRad(-r);
  aLocal.Translate(px * theScale, py * theScale);
  const bool isAdditive = mAdditive || (theTransform != nullptr && theTransform->mAdditive);
  if (isAdditive) g->SetDrawMode(1);
  if (theTransform != nullptr)
    g->DrawImageMatrix(anImage, theTransform->mTransform * aLocal, 0, 0);
  else
    g->DrawImageMatrix(anImage, aLocal, 0, 0);
  g->SetDrawMode(0);
  g->SetColorizeImages(false);
}

}  // namespace AELib
