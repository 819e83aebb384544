// The compositions of one animation file. So far an empty holder: its owners create and delete it, and
// the loading and playing come with the animation players.
#pragma once

namespace AELib {

class CompositionMgr {};

}  // namespace AELib
