// The six looks of a power-up burst as data: per kind, its items' images, cels, tints and tracks.
#include "Corvane/Effects/PowerEffect.h"

#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include <initializer_list>

namespace Fayn {

namespace {

// Families are picked by adding the ball colour to the blue image's id.
static_assert(IMAGE_BLOOM_BLAST_WHITE_ID == IMAGE_BLOOM_BLAST_BLUE_ID + 5);
static_assert(IMAGE_BLOOM_ACCURACY_WHITE_ID == IMAGE_BLOOM_ACCURACY_BLUE_ID + 5);
static_assert(IMAGE_BLOOM_BACKWARDS_WHITE_ID == IMAGE_BLOOM_BACKWARDS_BLUE_ID + 5);
static_assert(IMAGE_BLOOM_STOP_WHITE_ID == IMAGE_BLOOM_STOP_BLUE_ID + 5);
static_assert(IMAGE_BLOOM_LASER_WHITE_ID == IMAGE_BLOOM_LASER_BLUE_ID + 5);
static_assert(IMAGE_POWERUPS_WHITE_ID == IMAGE_POWERUPS_BLUE_ID + 5);

enum class Tint : uint8_t { White, Light, Dark };

// What an item's angle track is relative to: nothing, the ball's angle a, or b = a - 1.570795. The
// slow-down turns from b to a whole turn or to 0, whichever way b lies.
enum class Turn : uint8_t { None, ByA, ByB, SlowDown };

// One component: from a value to another between two frames; equal values make a constant.
struct Span {
  float mFrom;
  float mTo;
  int16_t mStart;
  int16_t mEnd;
};

// At most N values, counted as they are listed.
template <class T, int N>
struct Listed {
  uint8_t mCount = 0;
  T mItems[N] = {};

  constexpr Listed() = default;
  constexpr Listed(std::initializer_list<T> theItems) {
    for (const T& anItem : theItems) mItems[mCount++] = anItem;
  }
  const T* begin() const { return mItems; }
  const T* end() const { return mItems + mCount; }
};

using TrackSpec = Listed<Span, 4>;

struct ItemSpec {
  int32_t mImageId;
  bool mByColor;  // the id of the blue image of a family
  int32_t mCel;
  Tint mTint;
  Turn mTurn;
  TrackSpec mScale;
  TrackSpec mAlpha;
  TrackSpec mAngle;
  TrackSpec mOffsetY;
};

using KindSpec = Listed<ItemSpec, 4>;

constexpr float kHalfPi = 1.570795f;
constexpr float kPi = 3.14159f;
constexpr float kTwoPi = 6.28318f;

// Indexed by kind; kind 4 draws its own rings. An item is its image, whether that is a family's blue
// image, its cel, tint and turn, then its scale, alpha, angle and offset-y tracks.
// clang-format off
constexpr KindSpec kKinds[6] = {
    {  // 0 bomb
        {IMAGE_POWERUPS_PULSES_ID, false, 3, Tint::Dark, Turn::None,
         {{1, 1.63f, 0, 32}}, {{255, 0, 17, 47}}, {}, {}},
        {IMAGE_BLOOM_BLAST_BLUE_ID, true, 0, Tint::White, Turn::ByA,
         {{0.2f, 1, 0, 22}}, {{0, 255, 0, 22}, {255, 0, 23, 37}}, {{0, kPi, 0, 22}}, {}},
        {IMAGE_BLOOM_BLAST_BLUE_ID, true, 0, Tint::White, Turn::ByA,
         {{0.2f, 1, 0, 48}}, {{0, 128, 0, 22}, {128, 0, 23, 62}}, {{0, -kPi, 0, 22}}, {}},
    },
    {  // 1 accuracy
        {IMAGE_BALL_GLOW_ID, false, 0, Tint::Light, Turn::None,
         {}, {{128, 255, 0, 15}, {255, 0, 16, 60}}, {}, {}},
        {IMAGE_POWERUPS_PULSES_ID, false, 0, Tint::Light, Turn::ByA,
         {{0.1f, 2, 15, 30}}, {{25, 255, 0, 15}, {255, 0, 1, 60}}, {{0, kPi, 20, 40}}, {}},
        {IMAGE_BLOOM_ACCURACY_BLUE_ID, true, 0, Tint::Light, Turn::ByA,
         {{0.1f, 1.1f, 15, 60}, {1.1f, 1, 61, 66}}, {{0, 0, 0, 14}, {25, 255, 15, 40}, {255, 0, 80, 100}},
         {{0, kHalfPi, 20, 60}}, {}},
        {IMAGE_BALL_RING_ID, false, 0, Tint::Light, Turn::None,
         {{1, 10, 45, 100}}, {{0, 0, 0, 44}, {128, 255, 45, 55}, {255, 0, 56, 100}}, {}, {}},
    },
    {  // 2 reverse
        {IMAGE_BALL_GLOW_ID, false, 0, Tint::Light, Turn::None,
         {}, {{128, 255, 0, 18}, {255, 0, 18, 30}}, {}, {}},
        {IMAGE_POWERUPS_PULSES_ID, false, 4, Tint::Dark, Turn::None,
         {{1, 2, 5, 40}}, {{0, 0, 0, 5}, {255, 255, 5, 37}, {255, 0, 37, 52}}, {}, {}},
        {IMAGE_BLOOM_BACKWARDS_BLUE_ID, true, 0, Tint::White, Turn::None,
         {{0.2f, 1, 12, 37}}, {{0, 0, 0, 12}, {0, 128, 12, 37}, {128, 153, 37, 52}, {153, 0, 52, 62}},
         {}, {}},
        {IMAGE_BLOOM_BACKWARDS_BLUE_ID, true, 0, Tint::White, Turn::None,
         {{0.2f, 1, 33, 58}}, {{0, 0, 0, 33}, {0, 255, 34, 65}}, {}, {}},
    },
    {  // 3 slow-down
        {IMAGE_POWERUPS_PULSES_ID, false, 2, Tint::White, Turn::SlowDown,
         {{1, 1, 0, 9}, {1, 2, 10, 21}}, {{255, 255, 0, 15}, {255, 0, 16, 21}}, {}, {}},
        {IMAGE_BLOOM_STOP_BLUE_ID, true, 0, Tint::White, Turn::SlowDown,
         {{0.5f, 1.1f, 10, 22}, {1.1f, 1, 23, 30}, {1, 0.5f, 40, 50}},
         {{0, 0, 0, 9}, {128, 255, 10, 20}, {255, 0, 40, 50}},
         {}, {{0, -10, 10, 20}}},
        {IMAGE_BLOOM_STOP_BLUE_ID, true, 0, Tint::White, Turn::SlowDown,
         {{1, 1.1f, 20, 22}, {1.1f, 1, 23, 27}}, {{0, 0, 0, 20}, {0, 255, 21, 26}, {255, 0, 27, 37}},
         {}, {{-10, -10, 20, 20}}},
        {IMAGE_BLOOM_STOP_OUTLINE_ID, false, 0, Tint::White, Turn::SlowDown,
         {{1, 3, 25, 50}}, {{0, 0, 0, 24}, {255, 0, 25, 50}}, {}, {}},
    },
    {},  // 4 tri-shot
    {  // 5 laser
        {IMAGE_BALL_GLOW_ID, false, 0, Tint::Light, Turn::None,
         {}, {{128, 255, 0, 15}, {255, 0, 16, 35}}, {}, {}},
        {IMAGE_POWERUPS_BLUE_ID, true, 6, Tint::White, Turn::ByB,
         {{1, 2, 15, 20}}, {{25, 255, 0, 15}, {255, 0, 16, 35}}, {{0, kTwoPi, 15, 35}}, {}},
        {IMAGE_BLOOM_LASER_BLUE_ID, true, 0, Tint::White, Turn::ByB,
         {{0.4f, 1, 15, 35}, {1, 0.1f, 60, 80}}, {{0, 255, 0, 59}, {255, 0, 60, 80}},
         {{0, 0, 0, 14}, {0, kTwoPi, 15, 35}}, {}},
        {IMAGE_BLOOM_LASER_BLUE_ID, true, 0, Tint::White, Turn::ByB,
         {{2, 1, 30, 60}, {1, 0, 61, 71}}, {{0, 0, 0, 34}, {25, 255, 35, 60}, {255, 0, 61, 75}},
         {{0, 0, 0, 75}}, {}},
    },
};
// clang-format on

// Light and dark tints of the six ball colours.
constexpr Color kLight[6] = {{150, 150, 255}, {255, 255, 50},  {250, 140, 0},
                             {200, 200, 0},   {255, 100, 255}, {255, 255, 255}};
constexpr Color kDark[6] = {{75, 75, 255}, {255, 255, 0},  {250, 50, 1},
                            {0, 185, 118}, {255, 50, 255}, {200, 200, 200}};

Color TintOf(Tint theTint, int theColor) {
  if (theTint == Tint::White) return Color::White;
  // Any other colour leaves both tints black.
  if (theColor < 0 || theColor > 5) return Color(0, 0, 0, 255);
  return theTint == Tint::Light ? kLight[theColor] : kDark[theColor];
}

void AddTrack(std::vector<BorlLib::Component>& theTrack, const TrackSpec& theSpec, float theBase) {
  for (const Span& s : theSpec) theTrack.emplace_back(theBase + s.mFrom, theBase + s.mTo, s.mStart, s.mEnd);
}

}  // namespace

void PowerEffect::AddDefaultEffectType(int theKind, int theColor, float theAngle) {
  mType = theKind;
  mBallColor = theColor;
  if (theKind < 0 || theKind > 5) return;
  const float b = theAngle - kHalfPi;
  for (const ItemSpec& aSpec : kKinds[theKind]) {
    const bool hasColor = theColor >= 0 && theColor <= 5;
    // A family without a colour of its own has no image.
    Image* anImage = !aSpec.mByColor ? GetImageById(aSpec.mImageId)
                     : hasColor      ? GetImageById(aSpec.mImageId + theColor)
                                     : nullptr;
    EffectItem* anItem = AddItem(anImage, TintOf(aSpec.mTint, theColor), aSpec.mCel);
    AddTrack(anItem->mScale, aSpec.mScale, 0);
    AddTrack(anItem->mAlpha, aSpec.mAlpha, 0);
    AddTrack(anItem->mOffsetY, aSpec.mOffsetY, 0);
    switch (aSpec.mTurn) {
      case Turn::None:
        break;
      case Turn::ByA:
        AddTrack(anItem->mAngle, aSpec.mAngle, theAngle);
        break;
      case Turn::ByB:
        AddTrack(anItem->mAngle, aSpec.mAngle, b);
        break;
      case Turn::SlowDown:
        anItem->mAngle.emplace_back(b, b > kPi ? kTwoPi : 0.0f, 0, 20);
        break;
    }
  }
}

}  // namespace Fayn
