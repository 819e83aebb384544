// A level's ambient effect, handed to levels by the effect manager, which owns it. The level calls these
// hooks on each of its effects in list order at fixed moments of its start, update and drawing; the base
// does nothing in most of them, each effect class fills in what it needs.
#pragma once

#include <cstdint>
#include <string>

namespace Fayn {

class Bullet;
class Graphics;
class HoleMgr;
class Image;

class Effect {
 public:
  int32_t mUpdateCount = 0;  // advanced by the effects that need a frame clock
  std::string mResGroup;     // the resource group holding the effect's images; empty when it has none
  std::string mLevelId;      // the level it was last reset for, first letter upper-cased

 public:
  Effect() = default;
  Effect(const Effect&) = delete;
  // Member-wise, for the effects' own CopyFrom.
  Effect& operator=(const Effect&) = default;

  // Builds the effect's objects; runs whenever the effect is reset while its group is loaded.
  virtual void Init() {}
  virtual ~Effect() = default;
  virtual void Update() = 0;
  virtual void DrawUnderBalls(Graphics*) {}
  virtual void DrawAboveBalls(Graphics*) {}
  virtual void DrawUnderBackground(Graphics*) {}
  virtual void LevelStarted(bool) {}
  virtual void DrawFullScene(Graphics*) {}
  virtual void DrawFullSceneNoFrog(Graphics*) {}
  virtual void DrawPriority(Graphics*, int) {}
  // False: the effect drew the tunnel picture itself, so the level leaves it.
  virtual bool DrawTunnel(Graphics*, Image*, int, int) { return true; }
  // Back to the start state for the level of that id; an empty id changes nothing.
  virtual void Reset(const std::string& theLevelId);
  // Loads and binds the group when it is not loaded yet, then builds the effect.
  virtual void LoadResources();
  virtual void DeleteResources();
  virtual std::string GetName() const = 0;
  virtual void BulletFired(Bullet*) {}
  // True: the effect drew the skull pit.
  virtual bool DrawSkullPit(Graphics*, HoleMgr*) { return false; }
  virtual void UserDied() {}
  // Forgets the parameters the level file gave.
  virtual void NukeParams() {}
  // One parameter of the level file; keys an effect does not know are ignored.
  virtual void SetParams(const std::string&, const std::string&) {}
  virtual void BulletHit(Bullet*) {}
  // Resets itself with its own level id, then takes theOther's base members.
  virtual void CopyFrom(Effect* theOther);

 protected:
  // Whether the effect's group is loaded in the application's resource manager.
  bool IsResGroupLoaded() const;
};

}  // namespace Fayn
