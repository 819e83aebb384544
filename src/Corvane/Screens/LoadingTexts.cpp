/*
 * Holds the built-in wording of the texts under the progress bar and turns it into two lists of
 * localized strings when the loading screen is constructed. The screen then picks from these lists
 * by position, at random or in story order.
 */
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Screens/LoadingScreen.h"

namespace Fayn {

namespace {

// One table row: the text's id and the wording handed to LocalizedText along with it.
struct LoadingText {
  int mId;
  const wchar_t* mDefault;
};

// The order carries no meaning, as these are drawn at random. Rows may be added or removed freely,
// because the screen reads the list's size each time.
const LoadingText kLoadingTexts[] = {
    {468, L"Passing time while game loads..."},
    {469, L"Thinking about cheese..."},
    {470, L"Hungering for gap bonuses..."},
    {471, L"Calculating paralaxes..."},
    {472, L"Bobbing back and forth..."},
    {473, L"Considering strategy..."},
    {474, L"Expecting storm clouds to pass..."},
    {475, L"Feeling upbeat about chances..."},
    {476, L"Fully expecting to spot mysterious island..."},
    {477, L"Deciding ham is better than beef..."},
    {478, L"Contemplating majesty of nature..."},
    {479, L"Feeling kinda seasick..."},
    {480, L"Smiling happily..."},
    {481, L"Squaring circles..."},
    {482, L"Shuttling electrons..."},
    {483, L"Loving being a frog..."},
    {484, L"Staying confident..."},
    {485, L"Being green..."},
    {486, L"Steeling self for challenge..."},
    {487, L"Admiring raft's structural integrity..."},
    {488, L"Anticipating fun..."},
    {489, L"Wondering what \"Vimu\" means..."},
    {490, L"Updating loading bar..."},
    {491, L"Effecting particles..."},
    {492, L"Wishing for a pony..."},
    {493, L"Dreaming of greatness..."},
    {494, L"Saying \"Ribbit\""},
    {495, L"Floating points..."},
    {496, L"Reading readmes..."},
    {497, L"Sizing up the situation..."},
    {498, L"Waiting to click to continue..."},
    {499, L"Hoping for lots of powerups..."},
    {500, L"Reviewing tiki knowledge..."},
    {501, L"Burping uncontrollably..."},
    {502, L"Sharpening senses..."},
};

// The order here is the order of telling: a first run starts at the first row, steps down one by
// one and begins again after the last.
const LoadingText kBackStoryTexts[] = {
    {503, L"Riding waves..."},
    {504, L"Regretting abandoning ship..."},
    {505, L"Getting teensy bit worried..."},
    {506, L"Hoping to spot a mysterious island..."},
    {507, L"Wondering whose underpants these are..."},
    {508, L"Feeling luck is about to change..."},
    {509, L"Expecting storm clouds to pass..."},
};

}  // namespace

// The lookups happen once, here. As mTexts is a member, both lists are filled before the body of
// LoadingScreen's constructor asks for their size.
LoadingScreen::LoadingTextContainer::LoadingTextContainer() {
  for (const LoadingText& aText : kLoadingTexts)
    mLoadingTexts.push_back(LocalizedText(aText.mId, aText.mDefault));
  for (const LoadingText& aText : kBackStoryTexts)
    mBackStoryTexts.push_back(LocalizedText(aText.mId, aText.mDefault));
}

}  // namespace Fayn
