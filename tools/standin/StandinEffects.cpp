#include "StandinEffects.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Particles/PIEffectBuilder.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "Corvane/Map/MapScreen.h"
#include "StandinParticleArt.h"
#include "StandinSet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <sstream>

namespace Standin {

namespace {

constexpr int kFrameRate = 30;
constexpr int kTextureSize = 32;
constexpr int kStarCels = 4;

std::string TrimText(const std::string& theText) {
  const size_t aFirst = theText.find_first_not_of(" \t\r");
  if (aFirst == std::string::npos) return std::string();
  return theText.substr(aFirst, theText.find_last_not_of(" \t\r") - aFirst + 1);
}

std::vector<std::string> Split(const std::string& theText, char theSeparator) {
  std::vector<std::string> aPieces;
  std::string aPiece;
  std::istringstream aStream(theText);
  while (std::getline(aStream, aPiece, theSeparator)) aPieces.push_back(TrimText(aPiece));
  if (!theText.empty() && theText.back() == theSeparator) aPieces.push_back(std::string());
  return aPieces;
}

bool ParseColour(const std::string& theText, uint32_t& theColour) {
  if (theText.size() != 6 || theText.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return false;
  theColour = 0xFF000000u | uint32_t(std::stoul(theText, nullptr, 16));
  return true;
}

// How a recipe moves: particles a second, speed, direction and spread in degrees, how long the emitters
// run (frames; 0 for as long as the effect plays), the growth over a particle's life.
struct Motion {
  float mNumber;
  float mVelocity;
  float mAngle;
  float mRange;
  int mEmitFrames;
  float mGrowth;
  float mMotionRand;
};

Motion MotionOf(const std::string& theRecipe) {
  if (theRecipe == "burst") return {600, 160, 0, 360, 3, 0.6f, 0};
  if (theRecipe == "ring") return {900, 120, 0, 360, 2, 1.0f, 0};
  if (theRecipe == "flame") return {40, 60, 90, 30, 0, 0.4f, 10};
  if (theRecipe == "smoke") return {15, 30, 90, 60, 0, 1.6f, 10};
  if (theRecipe == "glow") return {10, 5, 0, 360, 0, 1.2f, 0};
  if (theRecipe == "beam") return {60, 300, 0, 4, 0, 1.0f, 0};
  if (theRecipe == "trail") return {40, 20, 0, 360, 0, 0.5f, 5};
  if (theRecipe == "swarm") return {10, 40, 0, 360, 0, 1.0f, 60};
  return {20, 10, 0, 360, 0, 1.0f, 0};  // sparkle
}

// The squid places each shield quadrant's sparkles with their origin on top of its shield ring (200 from
// the squid's centre at this art size), turned with the quadrant: an emitter of this name sparkles along
// the quarter circle from there round to the ring's right, over the quadrant's arc.
void ShapeAsShieldArc(Fayn::PIEmitterInstanceDef& theInstance) {
  constexpr double kRadius = 200;
  constexpr int kSteps = 12;
  theInstance.mEmitterGeom = 1;
  theInstance.mPoints.clear();
  for (int k = 0; k <= kSteps; ++k) {
    const double a = k * 1.5707963267948966 / kSteps;
    theInstance.mPoints.push_back(
        Fayn::MakeLinearValue2D({{0, {kRadius * std::sin(a), kRadius * (1 - std::cos(a))}}}));
  }
}

bool IsEffectRecipe(const std::string& theRecipe) {
  for (const char* aKnown : {"burst", "sparkle", "flame", "smoke", "glow", "beam", "trail", "swarm", "ring"})
    if (theRecipe == aKnown) return true;
  return false;
}

// The sprites, white (rock chips grey) so that the colour keys tint them: a soft dot, a four-armed spark, a
// smoke puff, a star turning over the cels of a strip, and the particle pictures' flame, ring, rock chip,
// crystal splinter, bubble and leaf (StandinParticleArt.h).
enum class Sprite { Dot, Spark, Smoke, Star, Flame, Ring, Chunk, Shard, Bubble, Leaf };

// What a texture's name says it is; a name that says nothing is a soft dot.
Sprite SpriteFor(const std::string& theTexture, const std::string& theRecipe) {
  std::string aName = theTexture;
  std::transform(aName.begin(), aName.end(), aName.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (theRecipe == "sparkle") return Sprite::Star;
  const auto Says = [&](std::initializer_list<const char*> theWords) {
    return std::any_of(theWords.begin(), theWords.end(),
                       [&](const char* theWord) { return aName.find(theWord) != std::string::npos; });
  };
  if (Says({"smoke", "fog", "cloud", "puff", "mist", "haze", "plume"})) return Sprite::Smoke;
  if (Says({"star", "spark", "flare", "glint", "zap", "spike"})) return Sprite::Spark;
  if (Says({"fire", "flame", "burn", "heat"})) return Sprite::Flame;
  if (Says({"ring", "circle", "halo", "pulse", "twirl"})) return Sprite::Ring;
  if (Says({"chunk", "crust", "rock", "pebble"})) return Sprite::Chunk;
  if (Says({"ice", "diamond", "triangle", "shard", "crystal"})) return Sprite::Shard;
  if (Says({"bubble", "drop", "splash"})) return Sprite::Bubble;
  if (Says({"leaf", "leaves"})) return Sprite::Leaf;
  return Sprite::Dot;
}

const char* ParticleRecipeOf(Sprite theSprite) {
  switch (theSprite) {
    case Sprite::Flame:
      return "particle-flame";
    case Sprite::Ring:
      return "particle-ring";
    case Sprite::Chunk:
      return "particle-chunk";
    case Sprite::Shard:
      return "particle-shard";
    case Sprite::Bubble:
      return "particle-bubble";
    case Sprite::Leaf:
      return "particle-leaf";
    default:
      return nullptr;
  }
}

uint32_t SpritePixel(Sprite theSprite, int x, int y, int theCel) {
  if (const char* aRecipe = ParticleRecipeOf(theSprite))
    return ParticlePixel(aRecipe, x, y, kTextureSize, kTextureSize);
  const float aHalf = kTextureSize / 2.0f;
  const float dx = (float(x) + 0.5f - aHalf) / aHalf;
  const float dy = (float(y) + 0.5f - aHalf) / aHalf;
  const float r = std::sqrt(dx * dx + dy * dy);
  float anAlpha = 0;
  switch (theSprite) {
    case Sprite::Dot:
      anAlpha = std::max(0.0f, 1 - r);
      anAlpha *= anAlpha;
      break;
    case Sprite::Spark:
      anAlpha = std::max(0.0f, 1 - r) *
                std::max(std::max(0.0f, 1 - 6 * std::fabs(dx)), std::max(0.0f, 1 - 6 * std::fabs(dy)));
      anAlpha = std::max(anAlpha, std::max(0.0f, 1 - 3 * r));
      break;
    case Sprite::Smoke: {
      // Three overlapping lobes make a puff rather than a dot.
      const float aLobes =
          std::max({1 - std::hypot(dx + 0.3f, dy + 0.1f) / 0.7f, 1 - std::hypot(dx - 0.3f, dy + 0.15f) / 0.7f,
                    1 - std::hypot(dx, dy - 0.3f) / 0.7f});
      anAlpha = std::clamp(aLobes, 0.0f, 1.0f) * 0.8f;
      break;
    }
    case Sprite::Star: {
      // Four points turning a little from cel to cel; their tips reach the border, so the strip is padded.
      const float anAngle = std::atan2(dy, dx) + float(theCel) * 0.2f;
      const float aReach = 0.35f + 0.65f * std::pow(std::fabs(std::cos(2 * anAngle)), 8.0f);
      anAlpha = std::clamp((aReach * 1.05f - r) / 0.2f, 0.0f, 1.0f);
      break;
    }
    default:
      break;
  }
  return uint32_t(std::lround(std::clamp(anAlpha, 0.0f, 1.0f) * 255)) << 24 | 0xFFFFFFu;
}

std::unique_ptr<Fayn::DDImage> DrawSprite(Sprite theSprite, int theCel) {
  auto anImage = std::make_unique<Fayn::DDImage>(nullptr);
  anImage->Create(kTextureSize, kTextureSize);
  uint32_t* aBits = anImage->GetBits();
  for (int y = 0; y < kTextureSize; ++y)
    for (int x = 0; x < kTextureSize; ++x) aBits[y * kTextureSize + x] = SpritePixel(theSprite, x, y, theCel);
  return anImage;
}

Fayn::PIValue Constant(float theValue) { return Fayn::MakeLinearValue({{0, theValue}}); }

}  // namespace

bool ReadEffectRecipes(const std::string& theText, std::vector<EffectRecipe>& theRecipes,
                       std::string& theError) {
  std::istringstream aStream(theText);
  std::string aLine;
  int aNumber = 0;
  while (std::getline(aStream, aLine)) {
    ++aNumber;
    aLine = TrimText(aLine);
    if (aLine.empty() || aLine[0] == '#') continue;
    const std::string aWhere = "line " + std::to_string(aNumber) + ": ";
    const std::vector<std::string> aFields = Split(aLine, '|');
    // The start-state column may be left out.
    if (aFields.size() != 7 && aFields.size() != 8) {
      theError = aWhere + "seven or eight fields expected";
      return false;
    }
    const std::string aStart = aFields.size() == 8 ? aFields[7] : std::string();
    if (!aStart.empty() && aStart != "start") {
      theError = aWhere + "the start state is 'start' or nothing";
      return false;
    }
    EffectRecipe aRecipe;
    aRecipe.mKey = aFields[0];
    aRecipe.mRecipe = aFields[1];
    aRecipe.mStartState = aStart == "start";
    if (aRecipe.mKey.empty() || !IsEffectRecipe(aRecipe.mRecipe)) {
      theError = aWhere + "no key or an unknown recipe";
      return false;
    }
    char* anEnd = nullptr;
    aRecipe.mSize = std::strtof(aFields[3].c_str(), &anEnd);
    const bool isSize = anEnd != aFields[3].c_str() && aRecipe.mSize > 0;
    aRecipe.mLife = std::strtof(aFields[4].c_str(), &anEnd);
    const bool isLife = anEnd != aFields[4].c_str() && aRecipe.mLife > 0;
    if (!ParseColour(aFields[2], aRecipe.mColour) || !isSize || !isLife) {
      theError = aWhere + "bad colour, size or life";
      return false;
    }
    for (const std::string& aName : Split(aFields[5], ','))
      if (!aName.empty()) aRecipe.mNames.push_back(aName);
    for (const std::string& aLayerText : Split(aFields[6], ';')) {
      if (aLayerText.empty()) continue;
      const size_t aColon = aLayerText.find(':');
      if (aColon == std::string::npos) {
        theError = aWhere + "a layer without emitters";
        return false;
      }
      EffectLayer aLayer;
      aLayer.mName = TrimText(aLayerText.substr(0, aColon));
      aLayer.mColour = aRecipe.mColour;
      const size_t aHash = aLayer.mName.find('#');
      if (aHash != std::string::npos) {
        if (!ParseColour(aLayer.mName.substr(aHash + 1), aLayer.mColour)) {
          theError = aWhere + "bad layer colour";
          return false;
        }
        aLayer.mName = TrimText(aLayer.mName.substr(0, aHash));
      }
      for (const std::string& anEmitter : Split(aLayerText.substr(aColon + 1), ','))
        if (!anEmitter.empty()) aLayer.mEmitters.push_back(anEmitter);
      if (aLayer.mName.empty() || aLayer.mEmitters.empty()) {
        theError = aWhere + "a layer needs a name and emitters";
        return false;
      }
      aRecipe.mLayers.push_back(aLayer);
    }
    theRecipes.push_back(aRecipe);
  }
  return true;
}

bool WriteStandinEffect(const EffectRecipe& theRecipe, const std::vector<std::string>& theTextures,
                        const std::string& thePath) {
  Fayn::PIEffect anEffect;
  Fayn::PIEffectBuilder aBuilder(anEffect);
  Fayn::PIEffectDef& aDef = aBuilder.Def();
  const Motion aMotion = MotionOf(theRecipe.mRecipe);
  const bool isBurst = aMotion.mEmitFrames > 0;

  std::vector<std::unique_ptr<Fayn::DDImage>> aSprites;
  std::vector<std::string> aTextures = theTextures;
  if (aTextures.empty())
    aTextures.push_back(theRecipe.mRecipe == "smoke"     ? "puff"
                        : theRecipe.mRecipe == "sparkle" ? "star"
                                                         : "dot");
  for (const std::string& aName : aTextures) {
    Fayn::PITexture aTexture;
    aTexture.mName = aName;
    const Sprite aSprite = SpriteFor(aName, theRecipe.mRecipe);
    const int aCels = aSprite == Sprite::Star ? kStarCels : 1;
    aTexture.mNumCels = aCels;
    // Handles copied into the definition do not own an image held outside the registry: the images stay
    // here until the file is written.
    for (int i = 0; i < aCels; ++i) {
      aSprites.push_back(DrawSprite(aSprite, i));
      aTexture.mImageVector.emplace_back();
      aTexture.mImageVector.back() = static_cast<Fayn::MemoryImage*>(aSprites.back().get());
    }
    aDef.mTextureVector.push_back(aTexture);
  }

  std::vector<EffectLayer> aLayers = theRecipe.mLayers;
  if (aLayers.empty()) aLayers.push_back({"Layer 1", theRecipe.mColour, {"Emitter"}});
  const int aLifeFrames = int(std::ceil(theRecipe.mLife * kFrameRate));
  anEffect.mFrameRate = kFrameRate;
  anEffect.mWidth = theRecipe.mCanvasWidth;
  anEffect.mHeight = theRecipe.mCanvasHeight;
  // One particle life of pre-roll brings an effect to full swing; the writer stores the state it reaches.
  anEffect.mFirstFrameNum = theRecipe.mStartState ? aLifeFrames : 0;
  anEffect.mLastFrameNum =
      anEffect.mFirstFrameNum + (isBurst ? aMotion.mEmitFrames + aLifeFrames : std::max(60, aLifeFrames * 2));
  anEffect.mBkgColor = Fayn::Color(0, 0, 0);
  // Effects that burn or hang in the air go on for as long as the game keeps them.
  anEffect.mNotes = isBurst || !theRecipe.mBurnsOn ? "Stand-in " + theRecipe.mRecipe
                                                   : "Stand-in " + theRecipe.mRecipe + "\nEmitAfter: yes";

  int aTextureIdx = 0;
  for (const EffectLayer& aLayerRecipe : aLayers) {
    const int aLayer = aBuilder.AddLayer(aLayerRecipe.mName);
    aDef.mLayerDefVector[size_t(aLayer)].mOffset = Fayn::MakeLinearValue2D({{0, {0, 0}}});
    for (const std::string& anEmitterName : aLayerRecipe.mEmitters) {
      // Small fragments are half the size of the large ones, and twice as many.
      const bool isSmall = anEmitterName.find("Small") != std::string::npos;
      const float aSize = theRecipe.mSize * (isSmall ? 0.5f : 1.0f);
      const int aType = aBuilder.AddEmitter(anEmitterName, {anEmitterName});
      Fayn::PIEmitter* anEmitter = aDef.mEmitterVector[size_t(aType)];
      for (int i = Fayn::LIFE_SCALE; i <= Fayn::TINT_STRENGTH_SCALE; ++i) anEmitter->mValues[i] = Constant(1);
      for (int i = Fayn::FREE_NUMBER_OVER_LIFE; i <= Fayn::FREE_ZOOM_OVER_LIFE; ++i)
        anEmitter->mValues[i] = Constant(1);
      Fayn::PIParticleDef& aParticle = anEmitter->mParticleDefVector[0];
      aParticle.mTextureIdx = aTextureIdx++ % int(aTextures.size());
      // The cel is drawn centred on the particle.
      aParticle.mRefPoint = Fayn::TPoint<double>(0, 0);
      aParticle.mLockAspect = true;
      aParticle.mIntense = theRecipe.mRecipe != "smoke" && theRecipe.mRecipe != "swarm";
      aParticle.mAnimSpeed = 2;
      aParticle.mValues[Fayn::PARTICLE_LIFE] = Constant(theRecipe.mLife);
      aParticle.mValues[Fayn::PARTICLE_NUMBER] = Constant(aMotion.mNumber * (isSmall ? 2 : 1));
      aParticle.mValues[Fayn::PARTICLE_SIZE] = Constant(aSize);
      aParticle.mValues[Fayn::PARTICLE_SIZE_Y] = Constant(aSize);
      aParticle.mValues[Fayn::PARTICLE_VELOCITY] = Constant(aMotion.mVelocity);
      aParticle.mValues[Fayn::PARTICLE_MOTION_RAND] = Constant(aMotion.mMotionRand);
      aParticle.mValues[Fayn::PARTICLE_LIFE_VARIATION] = Constant(theRecipe.mLife * 0.3f);
      aParticle.mValues[Fayn::PARTICLE_SIZE_VARIATION] = Constant(aSize * 0.3f);
      aParticle.mValues[Fayn::PARTICLE_VELOCITY_VARIATION] = Constant(aMotion.mVelocity * 0.3f);
      aParticle.mValues[Fayn::PARTICLE_VISIBILITY] = Constant(1);
      aParticle.mValues[Fayn::PARTICLE_EMISSION_ANGLE] = Constant(aMotion.mAngle);
      aParticle.mValues[Fayn::PARTICLE_EMISSION_RANGE] = Constant(aMotion.mRange);
      aParticle.mValues[Fayn::PARTICLE_SIZE_OVER_LIFE] =
          Fayn::MakeLinearValue({{0, 1}, {1, aMotion.mGrowth}});
      aParticle.mValues[Fayn::PARTICLE_SIZE_Y_OVER_LIFE] =
          Fayn::MakeLinearValue({{0, 1}, {1, aMotion.mGrowth}});
      aParticle.mValues[Fayn::PARTICLE_VELOCITY_OVER_LIFE] = Fayn::MakeLinearValue({{0, 1}, {1, 0.3f}});
      for (int i = Fayn::PARTICLE_WEIGHT_OVER_LIFE; i <= Fayn::PARTICLE_BOUNCE_OVER_LIFE; ++i)
        aParticle.mValues[i] = Constant(1);
      aParticle.mColor = Fayn::MakeInterpolator({{aLayerRecipe.mColour, 0}, {aLayerRecipe.mColour, 1}});
      aParticle.mAlpha = Fayn::MakeInterpolator({{255, 0}, {200, 0.6f}, {0, 1}});

      Fayn::PIEmitterInstanceDef& anInstance = aBuilder.AddEmitterInstance(aLayer, anEmitterName, aType);
      const bool isArea = anEmitterName == "sparkle area" || theRecipe.mRecipe == "sparkle";
      // The map's sparkle area is a masked area, whose points come from the zone's sparkle list; other
      // sparkles ring an ellipse.
      anInstance.mEmitterGeom = anEmitterName == "sparkle area" ? 3 : isArea ? 2 : 0;
      // The game places an effect by moving its origin to the point (a burst's ball, a torch's top, a
      // button's centre): the emitter sits there. The map's sparkle area alone is laid over the canvas, as
      // its zone's point list is.
      const float anAt = anEmitterName == "sparkle area" ? 1.0f : 0.0f;
      anInstance.mPosition = Fayn::MakeLinearValue2D({{0, {kEmitterX * anAt, kEmitterY * anAt}}});
      // A burst stops emitting but stays on: switching an emitter off would take its particles with it.
      anInstance.mValues[Fayn::EMITTER_ACTIVE] = Constant(1);
      const float anEmitEnd = float(aMotion.mEmitFrames);
      anInstance.mValues[Fayn::EMITTER_NUMBER] =
          isBurst ? Fayn::MakeLinearValue({{0, 1}, {anEmitEnd, 1}, {anEmitEnd + 0.01f, 0}}) : Constant(1);
      for (int i : {Fayn::EMITTER_LIFE, Fayn::EMITTER_SIZE, Fayn::EMITTER_VELOCITY, Fayn::EMITTER_WEIGHT,
                    Fayn::EMITTER_SPIN, Fayn::EMITTER_MOTION_RAND, Fayn::EMITTER_BOUNCE, Fayn::EMITTER_ZOOM,
                    Fayn::EMITTER_VISIBILITY, Fayn::EMITTER_SIZE_Y})
        anInstance.mValues[i] = Constant(1);
      anInstance.mValues[Fayn::EMITTER_TINT_STRENGTH] = Constant(0);
      anInstance.mValues[Fayn::EMITTER_EMISSION_ANGLE] = Constant(aMotion.mAngle);
      anInstance.mValues[Fayn::EMITTER_EMISSION_RANGE] = Constant(aMotion.mRange);
      anInstance.mValues[Fayn::EMITTER_XRADIUS] = Constant(isArea ? 160 : 0);
      anInstance.mValues[Fayn::EMITTER_YRADIUS] = Constant(isArea ? 100 : 0);
      if (anEmitterName == "Shield arc") ShapeAsShieldArc(anInstance);
    }
  }
  aBuilder.Finish();
  if (!anEffect.SaveAsPPF(thePath, theRecipe.mStartState)) {
    std::cerr << thePath << ": " << anEffect.mError << "\n";
    return false;
  }
  return true;
}

bool WriteSparkleList(const std::string& theFolder, const std::string& theRow, Fayn::MemoryImage& theOverlay,
                      int theOverlayX, int theOverlayY) {
  constexpr int kStep = 12;
  constexpr int kMaxPoints = 300;
  const char* const kZones[] = {"VILLAGE", "CITY", "COAST", "GROTTO", "VOLCANO"};
  int aZone = -1;
  for (int z = 0; z < 5; ++z)
    if (theRow == std::string("IMAGE_UI_MAP_") + kZones[z] + "_OVERLAY") aZone = z;
  if (aZone < 0) return true;
  // The map puts the effect's top-left at the zone's sparkle point, less 160 across (as it places the
  // overlay) and plus half the effect's height down; the emitter sits on the canvas from there.
  const Fayn::TPoint<int> aSparklePoint = Fayn::MapScreen::SparklePoint(aZone + 2);
  const int anOriginX = theOverlayX - aSparklePoint.mX - kEmitterX;
  const int anOriginY = theOverlayY - aSparklePoint.mY - kEffectHeight / 2 - kEmitterY;
  const int w = theOverlay.mWidth;
  const int h = theOverlay.mHeight;
  const uint32_t* aBits = theOverlay.GetBits();
  std::ostringstream aList;
  int aPoints = 0;
  for (int y = kStep / 2; y < h && aPoints < kMaxPoints; y += kStep) {
    for (int x = kStep / 2 + (y / kStep % 2) * kStep / 2; x < w && aPoints < kMaxPoints; x += kStep) {
      const uint32_t aPixel = aBits[size_t(y) * size_t(w) + size_t(x)];
      // Two pixels in from the edge, so the small art's halved places still fall inside.
      const auto IsOpaque = [&](int u, int v) {
        return u >= 0 && v >= 0 && u < w && v < h && (aBits[size_t(v) * size_t(w) + size_t(u)] >> 24) >= 128;
      };
      if (!IsOpaque(x, y) || !IsOpaque(x - 2, y - 2) || !IsOpaque(x + 2, y - 2) || !IsOpaque(x - 2, y + 2) ||
          !IsOpaque(x + 2, y + 2))
        continue;
      aList << (anOriginX + x) << " " << (anOriginY + y) << " " << int32_t(aPixel) << "\n";
      ++aPoints;
    }
  }
  const std::string aListFolder = theFolder + "/images/1200/UI/map/MapSpark";
  std::filesystem::create_directories(aListFolder);
  return WriteText(aListFolder + "/Zone" + std::to_string(aZone + 2) + "Sparc.txt", aList.str());
}

}  // namespace Standin
