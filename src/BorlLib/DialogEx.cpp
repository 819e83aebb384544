/*
 * Scales a dialog about its centre while a curve runs and removes it when the curve ends at 0.
 * Update steps the curve, and DrawAll puts PreDraw and PostDraw around the normal drawing to push
 * and pop the scaling transform. SetButtonCels is a separate helper that cuts a button's looks
 * from an image strip.
 */
#include "BorlLib/DialogEx.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Widgets/DialogButton.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

namespace BorlLib {

void SetButtonCels(Fayn::DialogButton* theButton, Fayn::Image* theImage) {
  if (theButton == nullptr || theImage == nullptr) return;
  const int aCelWidth = theImage->GetCelWidth();
  const int aCelHeight = theImage->GetCelHeight();
  // With cels 40 wide the looks start at x = 0, 40, 80 and, for a fourth column, 120.
  theButton->mNormalRect = Fayn::TRect<int>(0, 0, aCelWidth, aCelHeight);
  theButton->mOverRect = Fayn::TRect<int>(aCelWidth, 0, aCelWidth, aCelHeight);
  theButton->mDownRect = Fayn::TRect<int>(2 * aCelWidth, 0, aCelWidth, aCelHeight);
  if (theImage->mColumns > 3)
    theButton->mDisabledRect = Fayn::TRect<int>(3 * aCelWidth, 0, aCelWidth, aCelHeight);
}

DialogEx::DialogEx(Fayn::Image* theBoxImage, Fayn::Image* theButtonImage, int theDialogId, bool isModal,
                   const Fayn::FaynString& theHeader, const Fayn::FaynString& theLines,
                   const Fayn::FaynString& theFooter, int theButtonMode)
    : Dialog(theBoxImage, theButtonImage, theDialogId, isModal, theHeader, theLines, theFooter,
             theButtonMode) {
  // A constant 1.0 means no transform and, not being 0, keeps Update from removing a dialog that
  // was given no curve.
  mScaleCurve.SetConstant(1.0);
}

DialogEx::~DialogEx() = default;

bool DialogEx::IsScaled(Fayn::Graphics* g) { return mScaleCurve.GetOutVal() != 1.0 && g->Get3D() != nullptr; }

void DialogEx::PreDraw(Fayn::Graphics* g) {
  // Done before the transform is pushed, so the dialog's scale is not applied to these overlays,
  // and done for unscaled dialogs too.
  if (mManager != nullptr) mManager->FlushDeferredOverlayWidgets(mOverlayFlushPriority);
  if (!IsScaled(g)) return;
  const float aScale = static_cast<float>(mScaleCurve.GetOutVal());
  const float aCentreX = g->mTranslateX + static_cast<float>(mWidth / 2);
  const float aCentreY = g->mTranslateY + static_cast<float>(mHeight / 2);
  Fayn::FaynTransform2D aTransform;
  // Moves the centre to the origin, scales, and moves it back: with the centre at 400 and a scale
  // of 0.5, x = 300 goes to -100, -50 and then 350.
  aTransform.Translate(-aCentreX, -aCentreY);
  aTransform.Scale(aScale, aScale);
  aTransform.Translate(aCentreX, aCentreY);
  g->Get3D()->PushTransform(aTransform, true);
}

void DialogEx::PostDraw(Fayn::Graphics* g) {
  // Repeats PreDraw's test, so push and pop stay paired only if the curve's value does not change
  // during drawing.
  if (IsScaled(g)) g->Get3D()->PopTransform();
}

void DialogEx::Update() {
  Dialog::Update();
  // A dialog without a running curve is redrawn every update.
  if (!mScaleCurve.HasBeenTriggered()) MarkDirty();
  // Both conditions are needed: a curve that passes through 0 while still running must not close
  // the dialog. The call stays last, so nothing touches the dialog after KillDialog.
  if (!mScaleCurve.IncInVal() && mScaleCurve.GetOutVal() == 0.0 && Fayn::gFaynAppBase != nullptr)
    Fayn::gFaynAppBase->KillDialog(this);
}

void DialogEx::DrawAll(Fayn::ModalFlags* theFlags, Fayn::Graphics* g) {
  PreDraw(g);
  Dialog::DrawAll(theFlags, g);
  PostDraw(g);
}

}  // namespace BorlLib
