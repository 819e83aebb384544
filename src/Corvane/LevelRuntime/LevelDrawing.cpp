// A level's drawing layers, its heads-up display, its effects' hand-over and the statistics text.
#include "Corvane/LevelRuntime/Level.h"

#include "Corvane/Bosses/Boss.h"

namespace Fayn {

void Level::Preload() {}

void Level::CopyEffectsFrom(const Level*) {}

FaynString Level::GetStatsScreenText(const GameStats*, int) { return FaynString(); }

void Level::Draw(Graphics*) {}

void Level::DrawBottomLevel(Graphics* g) {
  if (mBoss != nullptr && mShowBoss) mBoss->DrawBottomLevel(g);
}

void Level::DrawToplevel(Graphics* g) { DrawFinalBossToplevel(g); }

void Level::DrawAboveBalls(Graphics*) {}

void Level::DrawUnderBackground(Graphics*) {}

void Level::DrawFullScene(Graphics*) {}

void Level::DrawFullSceneNoFrog(Graphics*) {}

void Level::DrawPriority(Graphics*, int) {}

void Level::DrawSkullPit(Graphics*) {}

void Level::DrawTunnel(Graphics*, Image*, int, int) {}

void Level::DrawUI(Graphics*) {}

void Level::DrawGunPoints(Graphics* g) { DrawFinalBossScene(g); }

}  // namespace Fayn
