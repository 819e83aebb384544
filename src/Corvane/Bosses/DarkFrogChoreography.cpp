// The dark-frog cut-scene's choreography as data: the frog's animation timelines (standing, looking
// around, inflating with goggle eyes, shaking), the two smoke systems that curl from the frog up to its
// double along one path, and the nine background pieces.
#include "Corvane/Bosses/DarkFrogSequence.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Effects/ParticleRecipe.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Foundation/FaynVector.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/Emitter.h"
#include "PIL/ParticleType.h"
#include "PIL/System.h"
#include "PIL/WaypointManager.h"

#include <array>
#include <utility>

namespace Fayn {

namespace {

using BorlLib::AfterEffectsTimeline;
using BorlLib::Component;
using Offset = std::pair<float, float>;

// A position of the layout about the frog's place, as the art set draws it.
float AtX(float dx) { return Scaled(kDarkFrogDestX) + Scaled(dx); }
float AtY(float dy) { return Scaled(kDarkFrogDestY) + Scaled(dy); }

// Gives a picture a fixed place for its whole span. A caller that wants movement must first clear
// the position track made here, as AddPath and the spring in AddInflationGroup do. Start and end
// are absolute frames, so groups add their own base.
AfterEffectsTimeline Timeline(Image* theImage, int theStart, int theEnd, float dx, float dy, int theCel = 0) {
  AfterEffectsTimeline aTimeline;
  aTimeline.mImage = theImage;
  aTimeline.mCel = theCel;
  aTimeline.mStartFrame = theStart;
  aTimeline.mEndFrame = theEnd;
  aTimeline.AddPosX(Component(AtX(dx)));
  aTimeline.AddPosY(Component(AtY(dy)));
  return aTimeline;
}

// A track through the points, resting at the first until the first key, moving in straight lines from
// key to key and staying at the last. Keys are absolute frames.
template <size_t N>
void AddPath(AfterEffectsTimeline& theTimeline, const std::array<Offset, N>& thePoints,
             const std::array<int, N + 1>& theKeys, float theYShift = 0) {
  // Drops the fixed place that Timeline put in; left there, it would stand in the track ahead of
  // the path.
  theTimeline.mPosX.clear();
  theTimeline.mPosY.clear();
  // N points need N + 1 keys, because the first stretch only rests. Point i is reached at key i +
  // 1: the goggle eyes, with keys s, s + 22 and s + 59, rest until s + 22 and reach their second
  // point at s + 59.
  theTimeline.AddPosX(Component(AtX(thePoints[0].first), AtX(thePoints[0].first), theKeys[0], theKeys[1]));
  theTimeline.AddPosY(Component(AtY(thePoints[0].second + theYShift), AtY(thePoints[0].second + theYShift),
                                theKeys[0], theKeys[1]));
  for (size_t i = 1; i < N; ++i) {
    // Each stretch starts from the point where the one before ended, so the picture never jumps
    // between keys.
    theTimeline.AddPosX(
        Component(AtX(thePoints[i - 1].first), AtX(thePoints[i].first), theKeys[i], theKeys[i + 1]));
    theTimeline.AddPosY(Component(AtY(thePoints[i - 1].second + theYShift),
                                  AtY(thePoints[i].second + theYShift), theKeys[i], theKeys[i + 1]));
  }
}

// The right path is the left one moved 42 units to the right, point for point, so both eyes look
// the same way; change the two together. Each ends where it began.
constexpr std::array<Offset, 8> kPupilPathL = {
    {{-22, -5}, {-26, -8}, {-21, -12}, {-13, -3}, {-22, -3}, {-26, -9}, {-16, -7}, {-22, -5}}};
constexpr std::array<Offset, 8> kPupilPathR = {
    {{20, -5}, {16, -8}, {21, -12}, {29, -3}, {20, -3}, {16, -9}, {26, -7}, {20, -5}}};
// The eyes move outwards by 6 on the left and 8 on the right, then rise together. The last point
// repeats the one before, which makes a short rest at the end.
constexpr std::array<Offset, 5> kGoggleL = {{{-23, -2}, {-29, -2}, {-29, -3}, {-29, -9}, {-29, -9}}};
constexpr std::array<Offset, 5> kGoggleR = {{{21, -2}, {29, -2}, {29, -3}, {29, -9}, {29, -9}}};

// The smoke's path from the frog's feet up the right of the screen to the double, at 38-frame steps.
constexpr std::array<Offset, 7> kSmokePath = {
    {{400, 530}, {553, 554}, {638, 467}, {619, 327}, {558, 244}, {439, 199}, {400, 98}}};

// A multiplier of 0 stands for kDarkFrogFrameMult. With 2, which both smokes pass, the points lie
// 76 frames apart and the last is reached at frame 456.
void SetupPaths(PIL::Emitter* theEmitter, float theMultiplier) {
  const float aMultiplier = theMultiplier == 0 ? kDarkFrogFrameMult : theMultiplier;
  for (size_t i = 0; i < kSmokePath.size(); ++i) {
    const FaynVector2 aPoint(Scaled(kSmokePath[i].first), Scaled(kSmokePath[i].second));
    theEmitter->mWaypoints->AddPoint(int(float(38 * int(i)) * aMultiplier), aPoint, true, nullptr);
  }
  // Comes after the loop, when all seven points are in.
  theEmitter->mWaypoints->Init(false);
}

// Builds what both smokes share. The life is given before the frame multiplier and is cut to whole
// frames after it. Without 3D acceleration the system also gets a frame-rate callback with bounds
// of 30 and 80.
PIL::System* NewSmokeSystem(int thePool, float theLife) {
  auto* aSystem = new PIL::System(thePool, 50);
  if (gApp != nullptr && !gApp->Is3DAccelerated()) {
    aSystem->mLowFPS = 30;
    aSystem->mHighFPS = 80;
    aSystem->mFPSCallback = PIL::System::FadeParticlesFPSCallback;
  }
  aSystem->mDrawScale = ParticleArtScale();
  aSystem->WaitForEmitters(true);
  aSystem->SetLife(int(theLife * kDarkFrogFrameMult));
  return aSystem;
}

// Boiling smoke fades in over the first tenth of a particle's life, stays opaque to three quarters
// and is gone at the end, so no particle pops in or out.
const AlphaKeyRow kSmokeAlphas[] = {{0, 0}, {0.1f, 255}, {0.75f, 255}, {1, 0}};

// One recipe for the puffs and the blotches, which differ here only in picture, first colour and
// size. The colour runs to black over the particle's life.
PIL::ParticleType* BoilingParticle(Image* theImage, const char* theName, Color theStart, float theSize) {
  PIL::ParticleType* aType = NewParticleType(theImage, theName);
  aType->mAngleRange = Degrees(360);
  const ColorKeyRow kColors[] = {{0, theStart}, {1, Color(0, 0, 0)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  AddAlphaKeyRows(aType->mAlphaKeys, kSmokeAlphas);
  const ParticleSettingsRow kSettings[] = {
      {.mFrame = 0, .mSizeX = theSize, .mVelocity = 16, .mWeight = -13, .mNumber = 60, .mLife = 9}};
  AddParticleSettingsRows(aType, kSettings);
  const ParticleVarianceRow kVariance[] = {{.mFrame = 0,
                                            .mLife = 9,
                                            .mNumber = 48,
                                            .mSizeX = 3,
                                            .mVelocity = 10,
                                            .mSpin = Degrees(12),
                                            .mMotionRand = 18}};
  AddParticleVarianceRows(aType, kVariance);
  // The swelling is over halfway through the life; the size then holds while the alpha fades.
  const LifeFractionRow kLife[] = {
      {.mFraction = 0, .mSize = 0.6f}, {.mFraction = 0.5f, .mSize = 2.0f}, {.mFraction = 1, .mSize = 2.0f}};
  AddLifeFractionRows(aType, kLife);
  return aType;
}

}  // namespace

void DarkFrogSequence::AddStartGroup() {
  mTimelines.push_back(Timeline(IMAGE_BOSS_DARKFROG_FRAME_1, 0, 73, 0, 0));
  // The eye cel shows over the body twice, and the second time ends on frame 73 with the body.
  // There the looks group, called with base 0, takes over.
  mTimelines.push_back(Timeline(IMAGE_FROG_NORMAL_EYES, 31, 42, -1, -5, 1));
  mTimelines.push_back(Timeline(IMAGE_FROG_NORMAL_EYES, 59, 73, -1, -5, 1));
  AddLooksGroup(0, false);
}

// The base shifts the whole group, whose first frame is 73 past it. Held, the pictures go on being
// drawn after their end.
void DarkFrogSequence::AddLooksGroup(int b, bool isHeld) {
  // A held frog stands 12 units higher, which is just where the spring in AddInflationGroup leaves
  // the body: it starts at -6 and rises 6 more.
  const float e = isHeld ? -12.0f : 0.0f;
  AfterEffectsTimeline aBody = Timeline(IMAGE_BOSS_DARKFROG_FRAME_4, b + 73, b + 137, 0, e);
  aBody.mDrawAfterEnd = isHeld;
  mTimelines.push_back(aBody);
  const int s = b + 73;
  // Nine keys for eight points. The last is s + 64, the same frame as the group's end at b + 137,
  // so a longer group needs its keys moved too. With base 0 the pupils rest from 73 to 80 and
  // finish at 137.
  const std::array<int, 9> kKeys = {s, s + 7, s + 16, s + 28, s + 34, s + 40, s + 48, s + 60, s + 64};
  for (const auto* aPath : {&kPupilPathL, &kPupilPathR}) {
    AfterEffectsTimeline aPupil =
        Timeline(IMAGE_BOSS_DARKFROG_4_PUPIL, s, b + 137, (*aPath)[0].first, (*aPath)[0].second + e);
    aPupil.mDrawAfterEnd = isHeld;
    // Held, the pupils stay at their first point.
    if (!isHeld)
      AddPath<8>(aPupil, *aPath,
                 {kKeys[0], kKeys[1], kKeys[2], kKeys[3], kKeys[4], kKeys[5], kKeys[6], kKeys[7], kKeys[8]},
                 e);
    mTimelines.push_back(aPupil);
  }
}

// Swaps pictures quickly in one place to make the frog shake. Frame 7 is mirrored every second
// time it comes up, so the frog leans to both sides.
void DarkFrogSequence::AddShakeGroup() {
  struct Shake {
    Image* mImage;
    int mLength;
    bool mMirror;
  };
  const Shake kShakes[] = {{IMAGE_BOSS_DARKFROG_FRAME_3, 20, false}, {IMAGE_BOSS_DARKFROG_FRAME_7, 6, false},
                           {IMAGE_BOSS_DARKFROG_FRAME_3, 6, false},  {IMAGE_BOSS_DARKFROG_FRAME_2, 4, false},
                           {IMAGE_BOSS_DARKFROG_FRAME_7, 6, true},   {IMAGE_BOSS_DARKFROG_FRAME_2, 4, false},
                           {IMAGE_BOSS_DARKFROG_FRAME_3, 4, false},  {IMAGE_BOSS_DARKFROG_FRAME_7, 6, false},
                           {IMAGE_BOSS_DARKFROG_FRAME_3, 6, false},  {IMAGE_BOSS_DARKFROG_FRAME_2, 4, false},
                           {IMAGE_BOSS_DARKFROG_FRAME_7, 6, true},   {IMAGE_BOSS_DARKFROG_FRAME_2, 4, false},
                           {IMAGE_BOSS_DARKFROG_FRAME_3, 4, false}};
  // The lengths add up to 80, so the shake runs from frame 261 to 341.
  int aStart = 261;
  for (const Shake& aShake : kShakes) {
    AfterEffectsTimeline aTimeline = Timeline(aShake.mImage, aStart, aStart + aShake.mLength, 0, 0);
    aTimeline.mMirror = aShake.mMirror;
    mTimelines.push_back(aTimeline);
    // Each picture starts where the last one ended: the first runs from 261 to 281, the second
    // from 281 to 287. A changed length therefore moves all that follow.
    aStart += aShake.mLength;
  }
}

// Runs from the base to 124 frames past it, and with the spring to 153. The body changes picture
// at b + 36, and the plain pupils give way to the goggle eyes at b + 16.
void DarkFrogSequence::AddInflationGroup(int b, bool isFading, bool isSquashed) {
  mTimelines.push_back(Timeline(IMAGE_BOSS_DARKFROG_FRAME_4, b, b + 36, 0, 0));
  mTimelines.push_back(Timeline(IMAGE_BOSS_DARKFROG_4_PUPIL, b, b + 16, -22, -5));
  mTimelines.push_back(Timeline(IMAGE_BOSS_DARKFROG_4_PUPIL, b, b + 16, 20, -5));
  AfterEffectsTimeline aBody = Timeline(IMAGE_BOSS_DARKFROG_FRAME_5, b + 36, b + 124, 0, 0);
  // Full height is held first, so that the squash to three quarters begins only at b + 75.
  aBody.AddScaleY(Component(1, 1, b + 36, b + 75));
  aBody.AddScaleY(Component(1, 0.75f, b + 75, b + 124));
  // The fade takes just the body's last four frames.
  if (isFading) aBody.AddOpacity(Component(1, 0, b + 120, b + 124));
  mTimelines.push_back(aBody);
  // The frame on which the pupils end, so the goggle eyes replace them without a gap.
  const int s = b + 16;
  for (const auto* aPath : {&kGoggleL, &kGoggleR}) {
    AfterEffectsTimeline anEye = Timeline(IMAGE_BOSS_DARKFROG_BUGEYE, s, b + 107, 0, 0);
    // Each width starts at the value the one before ended on; change one and its neighbour must
    // follow, or the eye jumps. The width peaks at 2.24, holds for 29 frames and shrinks to 0.909
    // by b + 107, the eye's last frame.
    anEye.AddScaleX(Component(1, 1, s, s + 17));
    anEye.AddScaleX(Component(1, 1.19f, s + 17, s + 24));
    anEye.AddScaleX(Component(1.19f, 2.24f, s + 24, s + 30));
    anEye.AddScaleX(Component(2.24f, 2.24f, s + 30, s + 59));
    anEye.AddScaleX(Component(2.24f, 0.909f, s + 59, s + 91));
    anEye.AddScaleX(Component(0.909f, 0.909f, s + 91, b + 107));
    // The eyes keep their height: only the width goggles.
    anEye.AddScaleY(Component(1));
    AddPath<5>(anEye, *aPath, {s, s + 22, s + 59, s + 79, s + 88, s + 90});
    mTimelines.push_back(anEye);
  }
  if (!isSquashed) return;
  // Body and closed eyelids spring back as two pictures with the same frames, the same rise and
  // the same scales, so the lids stay on the face.
  for (const bool isBlink : {false, true}) {
    AfterEffectsTimeline aSpring =
        Timeline(isBlink ? IMAGE_BOSS_DARKFROG_4_BLINK : IMAGE_BOSS_DARKFROG_FRAME_4, b + 125, b + 153,
                 isBlink ? -1.0f : 0.0f, 0);
    const float aTop = isBlink ? -11.0f : -6.0f;
    // Only the y track is replaced; x keeps the fixed place from Timeline.
    aSpring.mPosY.clear();
    aSpring.AddPosY(Component(AtY(aTop), AtY(aTop - 6), b + 125, b + 153));
    // The spring starts a little wide and low, 1.03 by 0.887, and is back at full size on b + 153.
    aSpring.AddScaleX(Component(1.03f, 1, b + 125, b + 153));
    aSpring.AddScaleY(Component(0.887f, 1, b + 125, b + 153));
    mTimelines.push_back(aSpring);
  }
}

void DarkFrogSequence::MakeSmoke() {
  // The genie's trail: smoke turning from dark red to violet as it rises.
  mGenieSmoke = NewSmokeSystem(350, 350);
  PIL::Emitter* aGenie = NewScreenEmitter();
  const EmitterScaleRow kGenieScale[] = {{.mFrame = 0, .mNumber = 1.0f, .mSizeX = 1.5f}};
  AddEmitterScaleRows(aGenie, kGenieScale);
  const EmitterSettingsRow kGenieSettings[] = {
      {.mFrame = 0, .mVisibility = 0.5f, .mAngle = Degrees(90), .mRange = Degrees(333)}};
  AddEmitterSettingsRows(aGenie, kGenieSettings);
  PIL::ParticleType* aSmoke = NewParticleType(IMAGE_PARTICLE_SMOKE_ANIM, "IMAGE_PARTICLE_SMOKE_ANIM");
  aSmoke->mRandomStartCel = true;
  aSmoke->mCelInterval = 0;
  // The colour sinks to black or nearly so at an eighth and at three eighths of the life, so the
  // red flares up between two dark spells before the violet comes.
  const ColorKeyRow kGenieColors[] = {{0, Color(84, 0, 0)},       {0.125f, Color(0, 0, 0)},
                                      {0.25f, Color(255, 0, 0)},  {0.375f, Color(14, 0, 0)},
                                      {0.5f, Color(63, 29, 255)}, {0.75f, Color(148, 0, 255)},
                                      {1, Color(0, 0, 0)}};
  AddColorKeyRows(aSmoke->mColorKeys, kGenieColors);
  const AlphaKeyRow kGenieAlphas[] = {{0, 255}, {0.5f, 255}, {1, 0}};
  AddAlphaKeyRows(aSmoke->mAlphaKeys, kGenieAlphas);
  // The rows after the first name only what changes there: frame 15 gives just a new number, frame
  // 148 just a new size. These frames are not multiplied, unlike the 110 in the boiling smoke's
  // scale rows.
  const ParticleSettingsRow kGenie[] = {
      {.mFrame = 0, .mSizeX = 18, .mVelocity = 5, .mWeight = -4, .mNumber = 50, .mLife = 30},
      {.mFrame = 15, .mNumber = 81},
      {.mFrame = 101, .mSizeX = 36, .mNumber = 46},
      {.mFrame = 134, .mSizeX = 43, .mNumber = 83},
      {.mFrame = 148, .mSizeX = 21},
      {.mFrame = 199, .mSizeX = 55}};
  AddParticleSettingsRows(aSmoke, kGenie);
  const ParticleVarianceRow kGenieVariance[] = {
      {.mFrame = 0, .mLife = 9, .mNumber = 44, .mSizeX = 1, .mVelocity = 10, .mWeight = 6}};
  AddParticleVarianceRows(aSmoke, kGenieVariance);
  // These puffs shrink to nothing with age, while the boiling ones swell.
  const LifeFractionRow kGenieLife[] = {
      {.mFraction = 0, .mSize = 2}, {.mFraction = 0.62f, .mSize = 1.3f}, {.mFraction = 1, .mSize = 0}};
  AddLifeFractionRows(aSmoke, kGenieLife);
  aGenie->AddParticleType(aSmoke);
  SetupPaths(aGenie, 2);
  mGenieSmoke->AddEmitter(aGenie);

  // The boiling smoke: grey puffs and dark blotches swelling along the same path.
  mBoilingSmoke = NewSmokeSystem(100, 240);
  PIL::Emitter* aBoil = NewScreenEmitter();
  const EmitterScaleRow kBoilScale[] = {
      {.mFrame = 0, .mLife = 0.79f, .mNumber = 0.45f, .mSizeX = 0.31f, .mZoom = 1.49f},
      {.mFrame = int(110 * kDarkFrogFrameMult), .mSizeX = 2.04f}};
  AddEmitterScaleRows(aBoil, kBoilScale);
  const EmitterSettingsRow kBoilSettings[] = {{.mFrame = 0, .mAngle = Degrees(92)}};
  AddEmitterSettingsRows(aBoil, kBoilSettings);
  aBoil->AddParticleType(
      BoilingParticle(IMAGE_PARTICLE_SMOKE_COLOR, "IMAGE_PARTICLE_SMOKE_COLOR", Color(120, 120, 120), 30));
  PIL::ParticleType* aBlotch =
      BoilingParticle(IMAGE_PARTICLE_BLOTCHES, "IMAGE_PARTICLE_BLOTCHES", Color(56, 56, 56), 20);
  aBlotch->mRandomStartCel = true;
  aBlotch->mCelInterval = 4;
  aBoil->AddParticleType(aBlotch);
  // The same multiplier as for the genie's trail, so both smokes climb the path in step; changing
  // one alone would part them.
  SetupPaths(aBoil, 2);
  mBoilingSmoke->AddEmitter(aBoil);
}

void DarkFrogSequence::MakeBackground() {
  // Emptied first, so that a second call does not double the pieces.
  mBGElements.clear();
  for (int i = 0; i < 9; ++i) {
    // Counts on the nine pieces having consecutive ids that start at item 1.
    const int anId = IMAGE_BOSS_DARKFROG_BG_ITEM_1_ID + i;
    BGElementParams aPiece;
    aPiece.mImage = GetImageById(anId);
    // The 160 is taken off before the scaling down, so it is in the units of the stored offset: an
    // offset of 480 gives DownScaled(320).
    aPiece.mX = DownScaled(ImgXOfs(anId) - 160);
    aPiece.mY = DownScaled(ImgYOfs(anId));
    mBGElements.push_back(aPiece);
  }
}

}  // namespace Fayn
