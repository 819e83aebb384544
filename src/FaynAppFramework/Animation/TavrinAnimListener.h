// What an animation player tells its owner: sounds and particle effects its frames ask for, drawing hooks
// around each object, its stop, and its frame commands. Every slot has a default that does nothing.
#pragma once

#include <string>

namespace Fayn {

class Color;
class Graphics;
class PIEffect;
class TAObjectInst;
class TASpriteInst;
class TATransform;

class TavrinAnimListener {
 public:
  virtual void TavrinAnimPlaySample(const std::string& /*theSampleName*/, int /*thePan*/,
                                    double /*theVolume*/, double /*thePitchSteps*/) {}
  // A non-null effect passes to the player, which deletes it when done.
  virtual PIEffect* TavrinAnimLoadParticleEffect(const std::string& /*theName*/) { return nullptr; }
  // The result is kept as the object's flag: false stops further calls for that object.
  virtual bool TavrinAnimObjectPredraw(int /*theId*/, Graphics* /*g*/, TASpriteInst* /*theSpriteInst*/,
                                       TAObjectInst* /*theObjectInst*/, TATransform* /*theTransform*/,
                                       Color& /*theColor*/) {
    return false;
  }
  virtual bool TavrinAnimObjectPostdraw(int /*theId*/, Graphics* /*g*/, TASpriteInst* /*theSpriteInst*/,
                                        TAObjectInst* /*theObjectInst*/, TATransform* /*theTransform*/,
                                        Color& /*theColor*/) {
    return false;
  }
  virtual void TavrinAnimStopped(int /*theId*/) {}
  virtual void TavrinAnimCommand(int /*theId*/, const std::string& /*theCommand*/,
                                 const std::string& /*theParam*/) {}
  // True when the listener handled the command itself.
  virtual bool TavrinAnimCommand(int theId, TASpriteInst* /*theSpriteInst*/, const std::string& theCommand,
                                 const std::string& theParam) {
    TavrinAnimCommand(theId, theCommand, theParam);
    return false;
  }

 protected:
  // Never deleted through the interface.
  ~TavrinAnimListener() = default;
};

}  // namespace Fayn
