// A particle effect: layers of emitters read from an effect file. So far only what the resource records
// that hold effects need: an empty effect and its destruction; the reader and the player come with the
// particle effect player.
#pragma once

#include <string>

namespace Fayn {

class PIEffect {
 public:
  std::string mError;  // empty after a successful load

 public:
  PIEffect();
  PIEffect(const PIEffect&) = delete;
  PIEffect& operator=(const PIEffect&) = delete;
  virtual ~PIEffect();

  // Opens the file; false with the error text when it does not open. The reader comes with the player.
  bool LoadEffect(const std::string& theFileName);
};

}  // namespace Fayn
