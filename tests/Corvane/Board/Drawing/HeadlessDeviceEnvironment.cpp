// The drawing tests' one headless Direct3D 9 device environment: pixel tests of every file here use it.
#include "Support/HeadlessDevice.h"

SUPPORT_HEADLESS_DEVICE_ENVIRONMENT()
