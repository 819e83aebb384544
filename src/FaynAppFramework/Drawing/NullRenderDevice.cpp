/*
 * Builds the shared do-nothing device on first use and returns its address.
 */
#include "FaynAppFramework/Drawing/NullRenderDevice.h"

namespace Fayn {

NullRenderDevice* NullRenderDevice::Get() {
  static NullRenderDevice sNullRenderDevice;
  return &sNullRenderDevice;
}

}  // namespace Fayn
