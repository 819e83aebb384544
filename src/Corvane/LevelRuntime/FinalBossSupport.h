// What the final-boss scene's update and drawing share.
#pragma once

namespace AELib {
class Composition;
}

namespace Fayn {

class Level;

// The frame of the closing explosion that uncovers the final boss.
constexpr int kCloakRevealFrame = 135;

// The cloaked boss's composition of that name; null without one, which the scene treats as finished
// and of no size.
AELib::Composition* CloakedBossComp(const Level& theLevel, const char* theName);

}  // namespace Fayn
