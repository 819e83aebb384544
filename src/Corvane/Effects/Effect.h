// A level's ambient effect, handed to levels by the effect manager, which owns it. The level calls these
// hooks on each of its effects in list order; every hook does nothing here, each effect class fills in
// what it needs.
#pragma once

#include <string>

namespace Fayn {

class Bullet;
class Graphics;
class HoleMgr;
class Image;

class Effect {
 public:
  Effect() = default;
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;
  virtual ~Effect() = default;

  virtual void Update() {}
  virtual void UserDied() {}
  virtual void BulletFired(Bullet*) {}
  virtual void BulletHit(Bullet*) {}
  virtual void LoadResources() {}
  virtual void DeleteResources() {}
  // Back to the start state for the level of that id.
  virtual void Reset(const std::string&) {}
  virtual void LevelStarted(bool) {}
  // Clears the parameters the level file gave.
  virtual void NukeParams() {}
  virtual void SetParams(const std::string&, const std::string&) {}
  virtual std::string GetName() { return std::string(); }
  virtual void CopyFrom(Effect*) {}

  virtual void DrawUnderBalls(Graphics*) {}
  virtual void DrawAboveBalls(Graphics*) {}
  virtual void DrawUnderBackground(Graphics*) {}
  virtual void DrawFullScene(Graphics*) {}
  virtual void DrawFullSceneNoFrog(Graphics*) {}
  virtual void DrawPriority(Graphics*, int) {}
  // False: the effect drew the tunnel picture itself, so the level leaves it.
  virtual bool DrawTunnel(Graphics*, Image*, int, int) { return true; }
  // True: the effect drew the skull pit.
  virtual bool DrawSkullPit(Graphics*, HoleMgr*) { return false; }
};

}  // namespace Fayn
