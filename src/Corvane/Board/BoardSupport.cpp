#include "Corvane/Board/BoardSupport.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/Level.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"

namespace Fayn {

int64_t AbsoluteLevel(const Level* theLevel) {
  return int64_t(theLevel->mZone) * 10 + int64_t(theLevel->mNumInZone) - 10;
}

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

AdvModeVars* AdvVarsOf(const Board* theBoard) {
  UserProfile* aProfile = theBoard->mApp != nullptr ? theBoard->mApp->mProfile : nullptr;
  return aProfile != nullptr ? aProfile->GetAdvModeVars() : nullptr;
}

}  // namespace Fayn
