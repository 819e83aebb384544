// Records of the application's pools of particle effects: an effect handed out and given back again.
#pragma once

namespace Fayn {

class PIEffect;

struct GenericCachedEffect {
  explicit GenericCachedEffect(PIEffect* theEffect) : mEffect(theEffect) {}
  bool mInUse = false;
  PIEffect* mEffect;
};

}  // namespace Fayn
