// The host's identifier of the calling thread (the kernel thread id), which the layer uses as the Win32
// thread id.
#pragma once

namespace Halvorn {
int CurrentHostThreadId();
}
