/*
 * Replays the collected balls in a fixed order, finishing one layer before the next is painted
 * over it. A frame runs Reset, then the Add calls, then Draw; Draw does not empty the block, so
 * without a Reset the old balls would be drawn again.
 */
#include "Corvane/Chains/BallDrawer.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/LevelRuntime/LevelCurves.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"

#include <algorithm>
#include <cassert>

namespace Fayn {

void BallDrawer::Reset() {
  // Stale pointers stay in mEntries, but no loop reads past the counts.
  for (auto& aKind : mCounts) std::fill(std::begin(aKind), std::end(aKind), 0);
}

void BallDrawer::Add(Kind theKind, Ball* theBall, int theLayer) {
  if (theLayer < 0 || theLayer >= kNumLayers || theBall == nullptr) return;
  int32_t& aCount = mCounts[theKind][theLayer];
  assert(aCount < kMaxPerLayer && "a priority layer of the ball drawer is full");
  // Keeps a release build from writing into the next layer's entries.
  if (aCount >= kMaxPerLayer) return;
  mEntries[theKind][theLayer][aCount++] = theBall;
}

void BallDrawer::Draw(Graphics* g, Board* theBoard) {
  Level* aLevel = theBoard != nullptr ? theBoard->GetLevel() : nullptr;
  auto Each = [&](Kind theKind, int theLayer, auto theAction) {
    for (int i = 0; i < mCounts[theKind][theLayer]; ++i) theAction(mEntries[theKind][theLayer][i]);
  };
  for (int L = 0; L < kNumLayers; ++L) {
    if (Graphics3D* a3D = g->Get3D()) {
      // The mask is rebuilt for each layer before the balls' masked passes test against it.
      a3D->ClearMask();
      if (theBoard != nullptr) theBoard->DrawTunnelMasks(g, L + 1);
    }
    if (L > 0 && theBoard != nullptr) theBoard->DrawTunnels(g, L, true);
    if (aLevel != nullptr) aLevel->DrawPriority(g, L);
    ForEachCurve(aLevel, [&](CurveMgr& aCurve) {
      aCurve.DrawMisc(g, L, false);
      aCurve.DrawSkullPathShit(g, L);
    });
    // Hidden balls also skip this layer's second tunnel pass.
    if (gHideBalls) continue;
    Each(Kind_Shadow, L, [&](Ball* b) { b->DrawShadow(g); });
    if (theBoard != nullptr) theBoard->DrawTunnels(g, L, false);
    Each(Kind_Underlay, L, [&](Ball* b) { b->DrawBottomLayer(g); });
    Each(Kind_Ball, L, [&](Ball* b) { b->Draw(g, 0, 0); });
    if (g->Get3D() != nullptr) Each(Kind_Overlay, L, [&](Ball* b) { b->DrawTopLayer(g); });
  }
  // Runs after the last layer, so these drawings lie over the whole scene.
  ForEachCurve(aLevel, [&](CurveMgr& aCurve) { aCurve.DrawAboveBalls(g); });
}

}  // namespace Fayn
