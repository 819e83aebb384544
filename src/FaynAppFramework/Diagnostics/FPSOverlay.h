// The frame-rate overlay's image, drawn by the shell over the screen while its frame-rate switch is on.
#pragma once

namespace Fayn {

class DDImage;

// Null until the overlay first draws; the application deletes it.
extern DDImage* gFPSImage;

}  // namespace Fayn
