// The skull holes at the ends of a level's curves. The skull opens its jaws as the chain nears it, plays
// rings of fire while open and turns grey while the level is being lost. A hidden hole (two curves ending
// in one skull) is not drawn; it passes its opening on to the visible holes it overlaps (its links).
#pragma once

#include <cstdint>
#include <vector>

namespace Fayn {

class CurveMgr;
class Graphics;

// One ring of fire around an open skull.
struct FireRing {
  float mAlpha;
  int32_t mCel;  // cel of the ring sheet; -1 while the ring does not run

  FireRing() : mAlpha(0), mCel(0) {}
};

class HoleInfo {
 public:
  static constexpr int kNumRings = 3;

  float mPctOpen = 0;     // 0 closed to 1 fully open
  float mTargetPct = -1;  // what a gradual close runs to; -1 when none runs
  int32_t mUpdateCount = 0;
  int32_t mX = 0;  // top-left of the 96 by 96 unit skull, logical units
  int32_t mY = 0;
  float mRotation = 0;         // radians
  bool mVisible = true;        // false: not drawn, only opens its links
  int32_t mCurveNum = -1;      // the curve that ends here
  CurveMgr* mCurve = nullptr;  // that curve in a running level; not owned
  FireRing mRings[kNumRings];
  float mGrayAlpha = 0;         // cross-fade to the grey skull, 0 to 255
  bool mGray = false;           // set while the level is being lost
  std::vector<int32_t> mLinks;  // visible holes this hidden hole opens with

 public:
  HoleInfo();
  HoleInfo(const HoleInfo&) = default;
  HoleInfo& operator=(const HoleInfo&) = default;
  virtual ~HoleInfo();

  float GetPctOpen() const { return mPctOpen; }
  // A visible skull closes gradually (0.01 an update) to a smaller fraction; anything else is set at once.
  void SetPctOpen(float thePct);
  void Update();
  // theAlpha is the light trail's glow on the skull; 0 takes the own curve's.
  void Draw(Graphics* g, float theAlpha);
  void DrawMain(Graphics* g, bool gray);
  void DrawRings(Graphics* g);

 private:
  void ResetRings();
  void UpdateRing(int theRing, int theSpeed, int theNumCels);
};

class HoleMgr {
 public:
  static constexpr int kMaxHoles = 4;

  HoleInfo mHoles[kMaxHoles];
  int32_t mNumHoles = 0;

 public:
  HoleMgr();
  HoleMgr(const HoleMgr&) = default;
  HoleMgr& operator=(const HoleMgr&) = default;
  virtual ~HoleMgr();

  // The next slot gets a fresh hole at the curve's end point (x, y); returns its index, or -1 with
  // nothing written when all four slots are taken.
  int PlaceHole(int theCurveNum, int x, int y, float theRotation, bool visible);
  // Moves an existing hole; an index outside the holes placed is ignored.
  void UpdateHoleInfo(int theIndex, int x, int y, float theRotation, bool visible);
  // Null for an index outside 0..GetNumHoles() - 1.
  HoleInfo* GetHole(int theIndex);
  int GetNumHoles() const { return mNumHoles; }
  // The fraction is kept within 0..1 (not a number counts as 0). A hidden hole raises the linked holes
  // that are open less wide.
  void SetPctOpen(int theIndex, float thePct);
  void Update();
  void Draw(Graphics* g);
  void DrawRings(Graphics* g);

 private:
  // Opens the linked holes that are open less wide than theHole as wide as it.
  void RaiseLinks(const HoleInfo& theHole);
};

// From a curve's end point and angle to the skull's top-left and a rotation in 0..2 pi, snapped to the
// nearest quarter turn when within 0.2 of it.
void SetupHole(int& x, int& y, float& theRotation);

}  // namespace Fayn
