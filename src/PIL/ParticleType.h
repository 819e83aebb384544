// One kind of particle an emitter makes: its image and cel animation, creation settings and their random
// spread keyframed over the emitter's frames, factors at fractions of each particle's life, colour and
// alpha keys, start angle, flips, blending, and the single-particle switch.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "PIL/CreationKeys.h"
#include "PIL/PILStream.h"

#include <cstdint>
#include <string>

namespace Fayn {
class Buffer;
class Image;
}  // namespace Fayn

namespace PIL {

class ColorKeyManager;
class ParticleSettings;
class ParticleVariance;
class StreamReader;

class ParticleType : public CreationKeys<ParticleSettings, ParticleVariance> {
 public:
  // The largest float: no start angle handed out yet, and the interval of a type that never spawns.
  static constexpr float kNoValue = 3.4028235e38f;

  int32_t mColorKeyCounter = 0;
  int32_t mColorKeyIndex = 0;
  float mLastSpawnAngle = kNoValue;
  // The image is the type's own: copies copy it, a replacement and the destructor delete it.
  bool mOwnsImage = false;
  Fayn::Image* mImage = nullptr;
  std::string mImageName;       // the name by which the system replaces the image
  std::string mName;            // copied into each particle
  ColorKeyManager* mColorKeys;  // owned
  ColorKeyManager* mAlphaKeys;  // owned
  bool mOneSidedLifeVariance = false;
  bool mKeepAspect = true;
  bool mAdditive = false;
  bool mNormalAndAdditive = false;  // with mAdditive: once normally, then once additively
  bool mFlipX = false;
  bool mFlipY = false;
  bool mSpareFlag = false;  // copied and saved; nothing reads it
  bool mAlignToMotion = false;
  bool mSingleParticle = false;  // one particle over the emitter's life, attached to it
  float mAlignAngleOffset = 0;
  float mAngle = 0;                   // centre of the start angle, radians
  float mAngleRange = 0;              // width of the start-angle range
  float mAngleStep = 0;               // 0: random start angles; otherwise each particle's advances by this
  float mFollowFactor = 0;            // how much of the emitter's movement the live particles follow
  int32_t mParticlesPerColorKey = 0;  // above 0: fixed colours from the keys in sequence
  int32_t mSpawnCount = 0;
  int32_t mImageOffsetX = 0;  // from the particle's position and rotation centre, image pixels
  int32_t mImageOffsetY = 0;
  int32_t mCelInterval = 1;  // updates per cel; 0 or less: no cel animation
  int32_t mDrawOffsetX = 0;  // not rotated
  int32_t mDrawOffsetY = 0;
  bool mRandomStartCel = false;
  int32_t mIndex = -1;  // the position in the emitter's list

  ParticleType();
  ParticleType(const ParticleType& theOther);
  ParticleType& operator=(const ParticleType& theOther);
  virtual ~ParticleType();

  // The key frames' scheme for factors at fractions of life; a negative second fraction means none.
  LifetimeSettings* AddSettingAtLifePct(float theLifeFraction, LifetimeSettings* theSettings,
                                        float theSecondFraction, bool returnCopy);

  // The settings and variance for the emitter frame and, when asked, a randomised life (updates, or -1)
  // and the updates between spawns.
  void GetCreationParameters(int theFrame, int* theLife, float* theInterval, ParticleSettings* theSettings,
                             ParticleVariance* theVariance);
  // From the records the last GetCreationParameters left: updates, or -1 for unlimited.
  int GetRandomizedLife() const;
  float GetSpawnAngle();
  // The next colour of the colour sequence; white when there is no sequence or no key to take it from.
  Fayn::Color GetNextKeyColor();

  bool EndOfSettingsTimeLine(int theFrame) const { return EndOf(mSettingsTimeLine, theFrame); }
  bool EndOfVarianceTimeLine(int theFrame) const { return EndOf(mVarianceTimeLine, theFrame); }
  // The record keyed at exactly this frame, still owned by the time line; null when none.
  KeyFrameData* GetSettingsKeyFrame(int theFrame) { return KeyAt(mSettingsTimeLine, theFrame); }
  KeyFrameData* GetVarianceKeyFrame(int theFrame) { return KeyAt(mVarianceTimeLine, theFrame); }
  int GetSettingsTimeLineSize() const { return int(mSettingsTimeLine.mKeyFrames.size()); }
  int GetVarTimeLineSize() const { return int(mVarianceTimeLine.mKeyFrames.size()); }

  // Everything but the one-sided life variance; the image by the caller's id.
  void Serialize(Fayn::Buffer& theBuffer, const ImageToId& theImageToId) const;
  // Reads in place. The image comes from the caller, who keeps it: the loaded type does not own it.
  bool Deserialize(StreamReader& theReader, const IdToImage& theIdToImage);

 private:
  static bool EndOf(const TimeLine& theTimeLine, int theFrame);
  static KeyFrameData* KeyAt(TimeLine& theTimeLine, int theFrame);
};

}  // namespace PIL
