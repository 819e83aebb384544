// The application's screen size and art scale for code that may run without an application (tests):
// then the screen is 800 x 600 and nothing is scaled.
#pragma once

namespace Fayn {

int ScreenWidth();
int ScreenHeight();
// From logical units to screen pixels of the art set in use (doubled at the high-resolution set).
int Scaled(int n);
float Scaled(float n);
inline int Scale(int n) { return Scaled(n); }
// From the high-resolution art's units to the art set in use (halved at the low-resolution set).
int DownScaled(int n);
float DownScaled(float n);

}  // namespace Fayn
