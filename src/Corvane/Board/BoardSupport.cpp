/*
 * Hands the board's files values read from the board, its level, the level manager and the current
 * profile, and keeps no state of its own. A missing application, profile or statistics record
 * gives null or no action, so callers test one result instead of a chain of pointers. Apart from
 * the iron-frog check, the level itself is dereferenced untested.
 */
#include "Corvane/Board/BoardSupport.h"

#include "Corvane/App/BetaStats.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

namespace Fayn {

// Zone 1 number 1 gives 1; zone 2 number 3 gives 20 + 3 - 10 = 13.
int64_t AbsoluteLevel(const Level* theLevel) {
  return int64_t(theLevel->mZone) * 10 + int64_t(theLevel->mNumInZone) - 10;
}

// The caller owns the returned image. The text starts 5 pixels in, so theWidthAdd has to cover
// that margin.
MemoryImage* MakeTextImage(Font* theFont, const FaynString& theText, int theWidthAdd, int theHeightAdd,
                           int theTextY) {
  auto* anImage = new MemoryImage();
  anImage->Create(theFont->StringWidth(theText) + theWidthAdd, theFont->GetHeight() + theHeightAdd);
  anImage->Clear();
  Graphics g(anImage);
  g.SetFont(theFont);
  g.SetColor(Color::White);
  g.DrawString(theText, 5, theTextY);
  return anImage;
}

LevelMgr* LevelMgrOf(const Board* theBoard) {
  return theBoard->mApp != nullptr ? theBoard->mApp->GetLevelMgr() : nullptr;
}

bool IsLastIronFrogLevel(const LevelMgr* theMgr, const Level* theLevel) {
  if (theMgr == nullptr || theLevel == nullptr) return false;
  const int aLast = theMgr->GetLastIronFrogLevel();
  // The range test must come before the indexing; an index outside the list answers false.
  return aLast >= 0 && aLast < int(theMgr->mLevels.size()) &&
         StringToLower(theLevel->mId) == StringToLower(theMgr->mLevels[size_t(aLast)]->mId);
}

AdvModeVars* AdvVarsOf(const Board* theBoard) {
  UserProfile* aProfile = theBoard->mApp != nullptr ? theBoard->mApp->mProfile : nullptr;
  return aProfile != nullptr ? aProfile->GetAdvModeVars() : nullptr;
}

void ReportBeatLevel(Board* theBoard, int theLevelPoints, int theLives) {
  BetaStats* aStats = theBoard->GetBetaStats();
  if (aStats == nullptr) return;
  const Level* aLevel = theBoard->mLevel;
  aStats->BeatLevel(theBoard->mLevelStats.mTimePlayed, aLevel->mParTime, theBoard->GetAceTimeBonus(),
                    theBoard->GetPerfectBonus(-1, -1), float(aLevel->mFarthestBallPct) / 100.0f,
                    theLevelPoints, theBoard->mScore, theLives);
}

}  // namespace Fayn
