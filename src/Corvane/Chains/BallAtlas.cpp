#include "Corvane/Chains/BallAtlas.h"

#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/ImageAtlas.h"
#include "FaynAppFramework/Images/MemoryImage.h"

#include <vector>

namespace Fayn {

namespace {

// The pictures the chain's drawing passes take turns with, first to last of each run of ids.
const int kBallImageRuns[][2] = {
    {IMAGE_BLUE_BALL_ID, IMAGE_PURPLE_BALL_CBM_ID},
    {IMAGE_MULTIPLIER_BALL_OUTER_ID, IMAGE_MULTIPLIER_BALL_PURPLE_CBM_ID},
    {IMAGE_BALL_ID, IMAGE_BALL_ID},
    {IMAGE_BALL_SHADOW_ID, IMAGE_BALL_GLOW_ID},
    {IMAGE_CANNON_BALL_ID, IMAGE_POWERUP_LAZER_ANYCOLOR_ID},
};

}  // namespace

std::shared_ptr<MemoryImage> PackBallImages(int theMaxSide) {
  std::vector<MemoryImage*> anImages;
  for (const auto& aRun : kBallImageRuns)
    for (int anId = aRun[0]; anId <= aRun[1]; ++anId)
      if (Image* anImage = GetImageById(anId)) anImages.push_back(anImage->AsMemoryImage());
  return PackImageAtlas(anImages, theMaxSide);
}

}  // namespace Fayn
