// Writes the particle library's project files for its reader's tests and fuzz seeds: tagged emitter,
// free-emitter and particle-type records of numbered entries, each closed by the end marker.
#pragma once

#include "FaynAppFramework/Foundation/Buffer.h"

#include <cstdint>
#include <string>

namespace Support {

class PINFileWriter {
 public:
  static constexpr int32_t kEmitter = 238;
  static constexpr int32_t kFreeEmitter = 254;
  static constexpr int32_t kParticleType = 151;
  static constexpr int32_t kFiller = int32_t(0xF12A177E);
  static constexpr int32_t kEnd = 57725;

  Fayn::Buffer mBytes;

  PINFileWriter& Long(int32_t theValue) {
    mBytes.WriteLong(theValue);
    return *this;
  }
  PINFileWriter& Bool(bool theValue) {
    mBytes.WriteBoolean(theValue);
    return *this;
  }
  PINFileWriter& Text(const std::string& theValue) {
    mBytes.WriteString(theValue);
    return *this;
  }

  PINFileWriter& EmitterRecord(const std::string& theName, bool isSuper, int theShape, int r = 0, int g = 0,
                               int b = 0) {
    return Long(kEmitter).Text(theName).Bool(isSuper).Long(theShape).Bool(false).Long(r).Long(g).Long(b);
  }
  PINFileWriter& FreeEmitterRecord(const std::string& theName) {
    return Long(kFreeEmitter).Text(theName).Long(0).Bool(false);
  }
  // With theTagged false the record follows the one before without its tag.
  PINFileWriter& ParticleTypeRecord(const std::string& theName, bool theTagged = true) {
    if (theTagged) Long(kParticleType);
    return Text(theName);
  }
  // A keyframed entry: its number, where it is keyed (a frame or a fraction of life) and its value.
  PINFileWriter& Keyed(int32_t theNumber, const std::string& theKey, const std::string& theValue) {
    return Long(theNumber)
        .Text(theKey)
        .Text(theValue)
        .Bool(false)
        .Bool(false)
        .Text("")
        .Text("")
        .Text("")
        .Text("");
  }
  PINFileWriter& End() { return Long(kEnd); }
};

}  // namespace Support
