#include "System/SysInfo.h"

namespace Halvorn {

// The two-letter language codes other than "en" in alphabetical order, numbered from 5, then the names
// that have numbers of their own.
const SISOLanguageInfo kISOLanguageInfo[150] = {
    {"aa", 5},     {"ab", 6},      {"af", 7},      {"am", 8},       {"ar", 9},        {"as", 10},
    {"ay", 11},    {"az", 12},     {"ba", 13},     {"be", 14},      {"bg", 15},       {"bh", 16},
    {"bi", 17},    {"bn", 18},     {"bo", 19},     {"br", 20},      {"ca", 21},       {"co", 22},
    {"cs", 23},    {"cy", 24},     {"da", 25},     {"de", 26},      {"dz", 27},       {"el", 28},
    {"eo", 29},    {"es", 30},     {"et", 31},     {"eu", 32},      {"fa", 33},       {"fi", 34},
    {"fj", 35},    {"fo", 36},     {"fr", 37},     {"fy", 38},      {"ga", 39},       {"gd", 40},
    {"gl", 41},    {"gn", 42},     {"gu", 43},     {"ha", 44},      {"he", 45},       {"hi", 46},
    {"hr", 47},    {"hu", 48},     {"hy", 49},     {"ia", 50},      {"id", 51},       {"ie", 52},
    {"ik", 53},    {"is", 54},     {"it", 55},     {"iu", 56},      {"ja", 57},       {"jw", 58},
    {"ka", 59},    {"kk", 60},     {"kl", 61},     {"km", 62},      {"kn", 63},       {"ko", 64},
    {"ks", 65},    {"ku", 66},     {"ky", 67},     {"la", 68},      {"ln", 69},       {"lo", 70},
    {"lt", 71},    {"lv", 72},     {"mg", 73},     {"mi", 74},      {"mk", 75},       {"ml", 76},
    {"mn", 77},    {"mo", 78},     {"mr", 79},     {"ms", 80},      {"mt", 81},       {"my", 82},
    {"na", 83},    {"ne", 84},     {"nl", 85},     {"no", 86},      {"oc", 87},       {"om", 88},
    {"or", 89},    {"pa", 90},     {"pl", 91},     {"ps", 92},      {"pt", 93},       {"qu", 94},
    {"rm", 95},    {"rn", 96},     {"ro", 97},     {"ru", 98},      {"rw", 99},       {"sa", 100},
    {"sd", 101},   {"sg", 102},    {"sh", 103},    {"si", 104},     {"sk", 105},      {"sl", 106},
    {"sm", 107},   {"sn", 108},    {"so", 109},    {"sq", 110},     {"sr", 111},      {"ss", 112},
    {"st", 113},   {"su", 114},    {"sv", 115},    {"sw", 116},     {"ta", 117},      {"te", 118},
    {"tg", 119},   {"th", 120},    {"ti", 121},    {"tk", 122},     {"tl", 123},      {"tn", 124},
    {"to", 125},   {"tr", 126},    {"ts", 127},    {"tt", 128},     {"tw", 129},      {"ug", 130},
    {"uk", 131},   {"ur", 132},    {"uz", 133},    {"vi", 134},     {"vo", 135},      {"wo", 136},
    {"xh", 137},   {"yi", 138},    {"yo", 139},    {"za", 140},     {"zh", 141},      {"zu", 142},
    {"en", 1},     {"English", 1}, {"en_US", 1},   {"en_GB", 2},    {"zh_CN", 3},     {"zh_TW", 4},
    {"Dutch", 85}, {"French", 37}, {"German", 26}, {"Italian", 55}, {"Japanese", 57}, {"Spanish", 30},
};

}  // namespace Halvorn

// Windows primary language and sub-language of each language number, searched in this order.
const Halvorn::SMacToWinLanguage gMacToWinLanguageMap[10] = {
    {0, 0, 0},  {9, 1, 1},   {9, 2, 2},   {12, 0, 37}, {10, 0, 30},
    {7, 0, 26}, {16, 0, 55}, {19, 0, 85}, {22, 0, 93}, {17, 0, 57},
};
