/*
 * Runs a button's up, over and down looks as three animators, where the unpaused ones decide what
 * is painted. The mouse handlers start and pause them, Update advances them, and Draw paints the
 * current look, an optional pulse pass and then the label. While a button without a down image is
 * held, the over and down animators both run, so code that picks a look depends on the order of
 * its tests. IsPointVisible decides from the masks which points belong to the button.
 */
#include "BorlLib/ExtraFaynButton.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FaynAppFramework/Sound/SoundInstance.h"
#include "FaynAppFramework/Sound/SoundManager.h"
#include "FaynAppFramework/Widgets/ButtonListener.h"

namespace BorlLib {

namespace {

const uint32_t kRawMaskClickable = 0xFFFFFFFF;
const int kButtonNormalMode = 0;
const int kButtonAdditiveMode = 1;
const int kUpdatesPerCel = 10;

// Without an application object the button counts as focused, so its looks still advance.
bool AppHasFocus() { return Fayn::gFaynAppBase == nullptr || Fayn::gFaynAppBase->mHasFocus; }

}  // namespace

ExtraFaynButton::ExtraFaynButton(int theId, Fayn::ButtonListener* theListener)
    : ButtonWidget(theId, theListener) {
  for (Animator* anAnim : {&mUpAnim, &mOverAnim, &mDownAnim}) {
    anAnim->SetPingPong(false);
    // One cel per look until an owner sets more.
    anAnim->SetMaxFrames(1);
    anAnim->SetDelay(kUpdatesPerCel);
    anAnim->StopWhenDone(false);
  }
  mUpAnim.PauseAnim(false);
  mOverAnim.PauseAnim(true);
  mDownAnim.PauseAnim(true);
  mFingerCursor = true;
}

ExtraFaynButton::~ExtraFaynButton() = default;

void ExtraFaynButton::SetMask(uint32_t* thePixels, int theStride) {
  mRawMask = thePixels;
  mRawMaskStride = theStride;
}

// Leaves a raw mask in place, and that one still wins. Passing null pixels to the other overload
// turns it off.
void ExtraFaynButton::SetMask(Fayn::MemoryImage* theImage, int theValue) {
  mMaskImage = theImage;
  // The value is taken as a bit pattern, so -1 stands for 0xFFFFFFFF.
  mMaskValue = static_cast<uint32_t>(theValue);
}

void ExtraFaynButton::DrawBoundingBox(Fayn::Graphics* g) {
  g->SetColor(Fayn::Color(255, 255, 255, 128));
  g->DrawRect(0, 0, mWidth, mHeight);
}

void ExtraFaynButton::StartLook(Animator& theLook, Animator* thePrevious, Animator* theCompared) {
  theLook.ResetAnim();
  theLook.PauseAnim(false);
  if (!mSyncAnimFrames || thePrevious == nullptr) return;
  const Animator* aCompared = theCompared != nullptr ? theCompared : thePrevious;
  // Guards against a cel the new look lacks. If the look it replaces is at cel 3, a look of four
  // cels goes on at 3, while one of three cels starts from its beginning.
  if (theLook.GetMaxFrames() > aCompared->GetFrame()) {
    // The update count is copied too, so the current cel lasts only for the rest of its time.
    theLook.mUpdateCount = thePrevious->mUpdateCount;
    theLook.SetFrame(thePrevious->GetFrame());
  }
}

void ExtraFaynButton::PlayHoverSound() {
  // If the instance is already playing, control falls through to the sound id below.
  if (mHoverSound != nullptr && !mHoverSound->IsPlaying()) {
    for (Fayn::SoundInstance* aSound : mExclusiveSounds) {
      if (aSound == nullptr || !aSound->IsPlaying()) continue;
      // One playing exclusive sound is enough to cancel the hover sound altogether, the sound id
      // included.
      if (!mStopOtherSounds) return;
      aSound->Stop();
    }
    if (mHoverPitch != kNoPitch) mHoverSound->AdjustPitch(mHoverPitch);
    mHoverSound->Play(false, false);
    return;
  }
  if (mHoverSoundId == -1 || Fayn::gFaynAppBase == nullptr) return;
  // PlaySample is given no pitch, so a pitched sound needs an instance of its own. If none can be
  // had, the entry is silent.
  if (mHoverPitch == kNoPitch) {
    Fayn::gFaynAppBase->PlaySample(mHoverSoundId);
    return;
  }
  Fayn::SoundManager* aManager = Fayn::gFaynAppBase->mSoundManager;
  Fayn::SoundInstance* aSound =
      aManager != nullptr ? aManager->GetSoundInstance(static_cast<unsigned int>(mHoverSoundId)) : nullptr;
  if (aSound == nullptr) return;
  aSound->AdjustPitch(mHoverPitch);
  aSound->Play(false, true);
}

void ExtraFaynButton::MouseEnter() {
  ButtonWidget::MouseEnter();
  // The listener hears every entry twice.
  if (mButtonListener != nullptr) mButtonListener->ButtonMouseEnter(mId);
  PlayHoverSound();

  // An entry while the over look already runs does not restart it.
  if (mOverAnim.IsPaused() && !mIsDown) {
    StartLook(mOverAnim, &mUpAnim);
    mUpAnim.PauseAnim(true);
  } else if (mIsDown && mDownAnim.IsPaused()) {
    // Back onto a held button: pressed again.
    if (mDownImage != nullptr)
      mOverAnim.PauseAnim(true);
    else
      StartLook(mOverAnim, &mUpAnim);
    mUpAnim.PauseAnim(true);
    StartLook(mDownAnim, &mUpAnim, &mOverAnim);
  }
}

void ExtraFaynButton::MouseLeave() {
  ButtonWidget::MouseLeave();
  // The listener hears every exit twice.
  if (mButtonListener != nullptr) mButtonListener->ButtonMouseLeave(mId);
  // The over look is asked first because it may run together with the down look. If neither runs,
  // the up look starts afresh.
  Animator* aPrevious = !mOverAnim.IsPaused() ? &mOverAnim : !mDownAnim.IsPaused() ? &mDownAnim : nullptr;
  mOverAnim.PauseAnim(true);
  mDownAnim.PauseAnim(true);
  StartLook(mUpAnim, aPrevious);
}

void ExtraFaynButton::MouseDown(int x, int y, int theClickCount) {
  ButtonWidget::MouseDown(x, y, theClickCount);
  // Without a down image the over look, shifted, is the pressed look, so it keeps running.
  if (mDownImage != nullptr)
    mOverAnim.PauseAnim(true);
  else
    StartLook(mOverAnim, &mUpAnim);
  // Paused only after the over look could take its timing from it. The down look then takes its
  // own from the over look.
  mUpAnim.PauseAnim(true);
  StartLook(mDownAnim, &mOverAnim);
}

void ExtraFaynButton::MouseUp(int x, int y) {
  ButtonWidget::MouseUp(x, y);
  // After a release away from the button, the up look that MouseLeave started stays.
  if (!mIsOver) return;
  Animator* aPrevious = !mUpAnim.IsPaused() ? &mUpAnim : !mDownAnim.IsPaused() ? &mDownAnim : nullptr;
  mDownAnim.PauseAnim(true);
  mUpAnim.PauseAnim(true);
  StartLook(mOverAnim, aPrevious);
}

void ExtraFaynButton::Update() {
  ButtonWidget::Update();
  // A disabled button or an application without focus freezes the looks at their present cels.
  if (mDisabled || !AppHasFocus()) return;
  mUpAnim.UpdateAnim(true);
  mOverAnim.UpdateAnim(true);
  mDownAnim.UpdateAnim(true);
  // The pulse changes with the update count and not with a cel, so it needs a redraw on every
  // update.
  if (mUpAnim.FrameChanged() || mOverAnim.FrameChanged() || mDownAnim.FrameChanged() || mPulse) MarkDirty();
}

void ExtraFaynButton::DrawTinted(Fayn::Graphics* g, Fayn::Image* theImage, int x, int y, int theCel,
                                 bool isTinted, const Fayn::Color& theTint) {
  if (isTinted) {
    g->SetDrawMode(kButtonAdditiveMode);
    g->SetColorizeImages(true);
    g->SetColor(theTint);
  }
  g->DrawImageCel(theImage, x, y, theCel);
  if (isTinted) {
    // Sets fixed values and does not bring back the caller's, so a caller with its own draw mode
    // must not ask for a tint.
    g->SetDrawMode(kButtonNormalMode);
    g->SetColorizeImages(false);
  }
}

// Paints the first look that applies, so the order of the tests matters: down comes before over
// because both may be running. The over image falls back to the normal one.
void ExtraFaynButton::DrawLook(Fayn::Graphics* g, bool isPulse) {
  Fayn::Image* aHover = mOverImage != nullptr ? mOverImage : mButtonImage;
  const bool upRunning = !mUpAnim.IsPaused();
  const bool downRunning = !mDownAnim.IsPaused();
  if (mDisabled) {
    ButtonWidget::Draw(g);
  } else if (upRunning && mButtonImage != nullptr) {
    g->DrawImageCel(mButtonImage, 0, 0, mUpAnim.GetFrame());
  } else if (isPulse && upRunning && mOverImage != nullptr) {
    // Without a normal image the highlight pulses the over image over a longer period.
    int aStep = mUpdateCount % 254;
    // Folds the count into a rise and fall: step 200 becomes 54, and the opacity peaks at 127.
    if (aStep > 127) aStep = 254 - aStep;
    g->SetColor(Fayn::Color(255, 255, 255, aStep));
    g->DrawImageCel(mOverImage, 0, 0, 0);
  } else if (downRunning && mDownImage != nullptr) {
    // No tint while mPulse is on: it would replace the fading colour that Draw sets for the pulse
    // pass.
    DrawTinted(g, mDownImage, 0, 0, mDownAnim.GetFrame(), mTintDown && !mPulse, mDownTint);
  } else if (downRunning) {
    // The shift by one pixel right and down is the pressed effect. The cel comes from the over
    // look, which MouseDown leaves running for this case.
    if (aHover != nullptr) DrawTinted(g, aHover, 1, 1, mOverAnim.GetFrame(), mTintDown && !mPulse, mDownTint);
  } else if (!mOverAnim.IsPaused() && aHover != nullptr) {
    DrawTinted(g, aHover, 0, 0, mOverAnim.GetFrame(), mTintOver && !mPulse, mOverTint);
  }
}

void ExtraFaynButton::Draw(Fayn::Graphics* g) {
  if (!mShowButton) return;
  if (!mUseAnimators) {
    ButtonWidget::Draw(g);
    return;
  }

  // Always centred, whatever the label justification.
  int aLabelX = 0, aLabelY = 0;
  if (mFont != nullptr) {
    aLabelX = (mWidth - mFont->StringWidth(mLabel)) / 2;
    const int anAscent = mFont->GetAscent();
    // For a height of 40 and an ascent of 18 this is (40 + 18 - 3 - 1) / 2 = 27, the y given to
    // DrawString.
    aLabelY = (mHeight + anAscent - anAscent / 6 - 1) / 2;
  }

  DrawLook(g, false);

  if (mPulse && !mIsOver) {
    // Set only for the pulse pass, and put back before the label below chooses its colour by it.
    mIsOver = true;
    int aStep = mUpdateCount % 100;
    if (aStep > 50) aStep = 100 - aStep;
    // The count folds into 0 to 50 and back: 70 becomes 30, and 30 * 255 / 50 = 153. Multiplying
    // first keeps the integer division from losing the fraction.
    g->SetColor(Fayn::Color(255, 255, 255, aStep * 255 / 50));
    g->SetColorizeImages(true);
    g->SetDrawMode(kButtonAdditiveMode);
    // With a normal image this adds the same cel on top of itself, which brightens the button.
    DrawLook(g, true);
    g->SetDrawMode(kButtonNormalMode);
    g->SetColorizeImages(false);
    mIsOver = false;
  }

  if (mFont != nullptr) {
    g->SetColor(GetColor(mIsOver ? COLOR_LABEL_HILITE : COLOR_LABEL));
    g->SetFont(mFont);
    g->DrawString(mLabel, aLabelX, aLabelY);
  }
}

bool ExtraFaynButton::IsPointVisible(int x, int y) {
  // Comes first so that the mask indexes below cannot be negative.
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return false;
  // A stride of 0 or less is no raw mask.
  const bool hasRawMask = mRawMask != nullptr && mRawMaskStride > 0;
  if (!hasRawMask && mMaskImage == nullptr) return true;
  if (hasRawMask) {
    // Past the end of a row would read the next row.
    if (x >= mRawMaskStride) return false;
    // Only the row length is known here, so the buffer must hold at least mHeight rows of
    // mRawMaskStride values.
    return mRawMask[static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(mRawMaskStride)] ==
           kRawMaskClickable;
  }
  // A mask smaller than the button leaves the rest unclickable.
  const int aMaskWidth = mMaskImage->GetWidth();
  if (x >= aMaskWidth || y >= mMaskImage->GetHeight()) return false;
  const size_t anIndex = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(aMaskWidth);
  uint32_t aPixel;
  // A palette image is looked up first, so mMaskValue is compared with a colour and never with a
  // palette index.
  if (mMaskImage->mColorTable != nullptr && mMaskImage->mColorIndices != nullptr) {
    aPixel = mMaskImage->mColorTable[mMaskImage->mColorIndices[anIndex]];
  } else {
    const uint32_t* aBits = mMaskImage->GetBits();
    // An image mask without pixels makes the button unclickable, whereas having no mask makes all
    // of it clickable.
    if (aBits == nullptr) return false;
    aPixel = aBits[anIndex];
  }
  return aPixel != mMaskValue;
}

}  // namespace BorlLib
