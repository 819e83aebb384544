#include "StandinAnims.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace Standin {

namespace {

constexpr float kTurn = 6.2831853f;
const char* const kFamilies[] = {"splash", "hit",    "firebreath", "bolt",
                                 "dancer", "shadow", "ironfrog",   "flare"};

struct Motion {
  float mX = 0;
  float mY = 0;
  float mAngle = 0;
  float mScale = 1;
  float mThin = 1;  // the height's scale against the width's
  float mAlpha = 1;
};

// A move to (x, y) of the motion's turn, scale and alpha, in theColour.
Qam::Move Place(int32_t theObject, float x, float y, const Motion& m, uint32_t theColour) {
  Qam::Move aMove = Qam::MoveTo(theObject, x + m.mX, y + m.mY);
  const float c = std::cos(m.mAngle);
  const float s = std::sin(m.mAngle);
  aMove.mMatrix =
      std::array<float, 4>{c * m.mScale, -s * m.mScale * m.mThin, s * m.mScale, c * m.mScale * m.mThin};
  const auto aChannel = [](uint32_t theValue) { return uint8_t(theValue & 0xFF); };
  aMove.mColor =
      std::array<uint8_t, 4>{aChannel(theColour >> 16), aChannel(theColour >> 8), aChannel(theColour),
                             uint8_t(std::clamp(m.mAlpha, 0.0f, 1.0f) * 255 + 0.5f)};
  return aMove;
}

// Where picture theIndex of theCount stands at progress p (0 to 1) on frame theFrame, by family.
Motion Move(const std::string& theFamily, int theIndex, int theCount, float p, int theFrame,
            float theRadius) {
  Motion m;
  const float aDirection = kTurn * float(theIndex) / float(std::max(theCount, 1));
  if (theFamily == "splash" || theFamily == "dancer") {
    // The first picture pops and fades where it is; the others fly apart and fade.
    const float r = theIndex == 0 ? 0 : theRadius * p;
    m.mX = r * std::cos(aDirection);
    m.mY = r * std::sin(aDirection) - (theFamily == "dancer" ? theRadius * p * 0.5f : 0);
    m.mScale = theIndex == 0 ? 1 + 0.5f * std::sin(p * kTurn / 2) : 0.6f + p;
    m.mAngle = p * (theIndex % 2 == 0 ? 1.5f : -1.5f);
    m.mAlpha = 1 - p;
  } else if (theFamily == "ironfrog") {
    // The chunks fly together from outside and settle turned straight.
    const float r = theRadius * std::max(0.0f, 1 - 1.25f * p);
    m.mX = r * std::cos(aDirection);
    m.mY = r * std::sin(aDirection);
    m.mAngle = (1 - std::min(1.0f, 1.25f * p)) * 3;
    m.mScale = 0.5f + 0.5f * std::min(1.0f, 1.25f * p);
  } else if (theFamily == "bolt") {
    // One lightning cel at a time, flickering.
    m.mAlpha = (theFrame / 2) % std::max(theCount, 1) == theIndex ? 1.0f : 0.0f;
    m.mScale = 1 + 0.1f * float(theFrame % 3);
  } else if (theFamily == "flare") {
    // A white star of crossed rays turning and swelling out of nothing.
    m.mAngle = p * kTurn / 4 + kTurn / 2 * float(theIndex) / float(std::max(theCount, 1));
    m.mScale = theRadius * (0.2f + std::sin(p * kTurn / 2)) * (theIndex % 2 == 0 ? 1.0f : 0.6f);
    m.mThin = 0.08f;
    m.mAlpha = 0.3f + 0.7f * std::sin(p * kTurn / 2);
  } else {
    // Hit, fire-breath and shadow damage: the frog shakes in the middle, its halo pulses, its flames and
    // sparks swell and fade, and the last picture (the pupil or a blink) shows on and off.
    m.mX = theIndex == 1 ? 3 * std::sin(float(theFrame) * 1.7f) : 0;
    m.mScale = theIndex == 1 ? 1 : 1 + 0.3f * std::sin(p * kTurn * 3 + float(theIndex));
    m.mAngle = theIndex == 1 ? 0 : p * float(theIndex);
    m.mAlpha =
        theIndex == theCount - 1 && theCount > 2 ? ((theFrame / 4) % 3 == 0 ? 0.0f : 1.0f) : 1 - 0.5f * p;
  }
  return m;
}

}  // namespace

bool ReadAnimRecipes(const std::string& theText, std::vector<AnimRecipe>& theRecipes, std::string& theError) {
  std::istringstream aLines(theText);
  int aNumber = 0;
  for (std::string aLine; std::getline(aLines, aLine);) {
    ++aNumber;
    const size_t aStart = aLine.find_first_not_of(" \t\r");
    if (aStart == std::string::npos || aLine[aStart] == '#') continue;
    std::istringstream aFields(aLine);
    AnimRecipe aRecipe;
    aFields >> aRecipe.mRow >> aRecipe.mFamily >> aRecipe.mWidth >> aRecipe.mHeight >> aRecipe.mRate >>
        aRecipe.mSeconds >> aRecipe.mLabel;
    for (std::string anImage; aFields >> anImage;) {
      if (anImage.size() > 1 && anImage[0] == '+')
        aRecipe.mEffects.push_back(anImage.substr(1));
      else if (anImage.size() == 7 && anImage[0] == '#')
        aRecipe.mTint = uint32_t(std::strtoul(anImage.c_str() + 1, nullptr, 16));
      else
        aRecipe.mImages.push_back(anImage);
    }
    const bool isKnown =
        std::find(std::begin(kFamilies), std::end(kFamilies), aRecipe.mFamily) != std::end(kFamilies);
    if (aRecipe.mLabel.empty() || !isKnown || aRecipe.mWidth < 1 || aRecipe.mHeight < 1 ||
        aRecipe.mWidth > 1600 || aRecipe.mHeight > 1200 || !(aRecipe.mRate >= 1 && aRecipe.mRate <= 100) ||
        !(aRecipe.mSeconds > 0 && aRecipe.mSeconds <= 10) || aRecipe.mImages.empty()) {
      theError = "line " + std::to_string(aNumber) +
                 ": expected row, family, width, height, rate, seconds, " + "label and pictures";
      return false;
    }
    theRecipes.push_back(aRecipe);
  }
  return true;
}

Qam::File StandinAnimation(const AnimRecipe& theRecipe) {
  Qam::File aFile;
  aFile.mRate = uint8_t(theRecipe.mRate);
  aFile.mRect = {0, 0, float(theRecipe.mWidth), float(theRecipe.mHeight)};
  const std::string aShort =
      theRecipe.mRow.rfind("NONRESIZE_", 0) == 0 ? theRecipe.mRow.substr(10) : theRecipe.mRow;
  for (const std::string& anImage : theRecipe.mImages) {
    std::string aName;
    if (anImage != "-") {
      for (const char c : anImage) aName += char(std::tolower(static_cast<unsigned char>(c)));
      aName += ".png|IMAGE_ANIMS_" + aShort + "_" + anImage;
    }
    // The white pixel is centred on its object, so that it scales into a ray about it.
    Qam::Affine aCentre;
    if (aName.empty()) aCentre.mX = aCentre.mY = -0.5f;
    aFile.mImages.push_back({aName, -1, -1, 0, aCentre});
  }
  const int aCount = int(aFile.mImages.size());

  // The nested sprite: the first picture turning once a second, for ever.
  Qam::Sprite aSpin = Qam::Frames("spin", int(theRecipe.mRate), theRecipe.mRate);
  aSpin.mFrames[0].mAdds.push_back({0, 0, false, false, {}, "picture", {}});
  for (size_t f = 0; f < aSpin.mFrames.size(); ++f)
    aSpin.mFrames[f].mMoves.push_back(
        Place(0, 0, 0, Motion{0, 0, kTurn * float(f) / float(aSpin.mFrames.size())}, 0xFFFFFF));
  aFile.mSprites.push_back(aSpin);

  // The main sprite: the nested sprite as object 0, the pictures after it as objects 1 to n - 1, about the
  // middle of the rectangle. Its work area is all its frames, and it stops on its last, theSeconds after
  // its label (the game's callers end animations on their last frame).
  const int aFrames = int(std::lround(theRecipe.mSeconds * theRecipe.mRate)) + 1;
  Qam::Sprite aMain = Qam::Frames("main", aFrames, theRecipe.mRate);
  aMain.mFrames[0].mLabel = theRecipe.mLabel;
  for (const std::string& anEffect : theRecipe.mEffects)
    aMain.mFrames[0].mCommands.emplace_back("addparticleeffect", anEffect);
  aMain.mFrames.back().mStop = true;
  aMain.mFrames[0].mAdds.push_back({0, 0, true, false, {}, "spin", {}});
  for (int i = 1; i < aCount; ++i)
    aMain.mFrames[0].mAdds.push_back(
        {i, uint8_t(i), false, theRecipe.mFamily == "flare", {}, "picture" + std::to_string(i), {}});
  const float cx = float(theRecipe.mWidth) / 2;
  const float cy = float(theRecipe.mHeight) / 2;
  const float aRadius = float(std::min(theRecipe.mWidth, theRecipe.mHeight)) * 0.4f;
  for (int f = 0; f < aFrames; ++f) {
    const float p = float(f) / float(aFrames - 1);
    for (int i = 0; i < aCount; ++i)
      aMain.mFrames[size_t(f)].mMoves.push_back(
          Place(i, cx, cy, Move(theRecipe.mFamily, i, aCount, p, f, aRadius), theRecipe.mTint));
  }
  aFile.mMain = aMain;
  return aFile;
}

}  // namespace Standin
