// One live particle, taken from its system's pool and reused: a movable object with its own copies of its
// type's colour and alpha keys, a scale, a cel and the drawing flags of its type. The key managers and the
// lifetime key frames are held in the particle, so a pooled particle keeps their storage from life to life
// and an update reads the particle rather than records spread over the heap.
#pragma once

#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/MovableObject.h"

#include <map>
#include <string>
#include <vector>

namespace Fayn {
class Buffer;
class Graphics;
class Image;
class Transform;
}  // namespace Fayn

namespace PIL {

class ParticleType;

// Particle types by the index under which the saved form names them.
using ParticleTypeMap = std::map<int32_t, ParticleType*>;

// Final: a pool holds plain particles, so the calls an emitter makes on each of them every update and
// draw need not go through the table.
class Particle final : public MovableObject {
 public:
  int32_t mPoolIndex = -1;     // its slot in the system's pool
  float mFadeAlpha = -100.0f;  // the alpha while fading out; negative: not fading
  float mBaseScaleX = 1.0f;    // the scale given at creation
  float mBaseScaleY = 1.0f;
  std::string mName;
  Fayn::Image* mImage = nullptr;  // the type's, not owned
  ParticleType* mType = nullptr;  // not owned
  ColorKeyManager mColorKeys;
  ColorKeyManager mAlphaKeys;
  int32_t mCel = 0;
  int32_t mCelInterval = 1;
  int32_t mImageOffsetX = 0;
  int32_t mImageOffsetY = 0;
  // Whether the particle shows, as a draw right after an update would show it. Worked out by the update of
  // an emitter that drops faded particles, never by drawing: how often the screen is drawn must not decide
  // which particles live, or a demo replayed at another drawing rate would play differently.
  bool mEverVisible = false;       // once shown with an alpha above 0
  bool mVisibleLastUpdate = true;  // shown with an alpha other than 0 after the last update
  bool mAdditive = false;
  bool mNormalAndAdditive = false;
  bool mKeepAspect = true;
  bool mFlipX = false;
  bool mFlipY = false;
  bool mAlignToMotion = false;
  bool mKilled = false;  // makes the particle dead
  float mFadeRate = 0;   // alpha lost per update while fading; 0: not fading
  float mAlignAngleOffset = 0;
  float mScaleX = 1.0f;  // relative to the image's cel size
  float mScaleY = 1.0f;

  Particle();
  Particle(float theAngle, float theSpeed);
  // Pooled particles are reset, never copied.
  Particle(const Particle&) = delete;
  Particle& operator=(const Particle&) = delete;
  ~Particle() override;

  // Prepares a pooled particle for reuse and launches it.
  void Reset(float theAngle, float theSpeed);
  void Reset() override {}
  void Update() override;
  // Inline: an emitter asks every particle on every update and draw.
  bool Dead() const override { return mKilled || MovableObject::Dead(); }
  // Whether a draw at theAlpha (the emitter's) puts the particle on the screen at all, and its own alpha
  // before that factor.
  bool IsDrawnAt(float theAlpha) const;
  int OwnAlpha() const;
  // Notes whether a draw at theAlpha (the emitter's) would show it now; see mVisibleLastUpdate.
  void NoteShown(float theAlpha);
  // theAlpha multiplies the particle's alpha; each colour channel moves from the key colour toward theTint
  // by theTintStrength; theDrawScale is the system's.
  void Draw(Fayn::Graphics* g, float theAlpha, const Fayn::Color& theTint, float theTintStrength,
            float theDrawScale);
  // The current cel once through the prepared transform.
  void DoDraw(Fayn::Graphics* g, const Fayn::Transform& theTransform, float theDrawScale);
  // The image's full size times the scale; 0 without an image.
  float GetWidth() const;
  float GetHeight() const;
  // The box of that size centred on the particle.
  Fayn::TRect<int> GetRect() const;

  // The movable object's block, then the particle's own fields; the type by its index.
  void Serialize(Fayn::Buffer& theBuffer) const override;
  // A particle is never read without the types its index names.
  bool Deserialize(StreamReader& theReader, const DeflectorMap& theDeflectors) override;
  // Reads in place; an index that names no type is refused. The image is the type's.
  bool Deserialize(StreamReader& theReader, const DeflectorMap& theDeflectors,
                   const ParticleTypeMap& theTypes);
};

}  // namespace PIL
