// The board's tests draw on the headless device too: the leak checker's options for the GL driver, stated
// once for the program.
#include "Support/HeadlessDevice.h"

SUPPORT_HEADLESS_DEVICE_LEAK_OPTIONS()
