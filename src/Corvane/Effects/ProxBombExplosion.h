// One proximity-bomb explosion: the two emitters it added to the manager's shared system, and how far it
// has run. The emitters themselves are built here too.
#pragma once

namespace PIL {
class Emitter;
}  // namespace PIL

namespace Fayn {

class Graphics;

class ProxBombExplosion {
 public:
  float mProgress = 0;            // 0 to 1, by 0.015 an update
  int mEmitterIds[2] = {-1, -1};  // in the shared system; -1 while unset
  bool mDone = false;

  // Done the update after its progress reached 1: after 68 updates.
  void Update();
  bool Done() const { return mDone; }
  void Draw(Graphics*) {}
};

// The larger of the two, as a double.
double max(double a, float b);

// "Back Boom": two rings of cloud, dark and glowing.
PIL::Emitter* NewBackBoomEmitter();
// "Top Boom": a flash, sparks and flames.
PIL::Emitter* NewTopBoomEmitter();

}  // namespace Fayn
