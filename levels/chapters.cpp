// levels/chapters.cpp: the book's chapters and their names.
#include "levels/chapters.h"

namespace Chapters {

namespace {

// The themes: the five-ring board learnt from one touch up; small boards
// with holes; snowflakes and wheels on five rings; the six-ring board with
// the longest solutions.
constexpr Chapter kChapters[] = {
    {1, 60, "First steps"},
    {61, 120, "Small boards"},
    {121, 180, "Snowflakes"},
    {181, 240, "Six rings"},
};

} // namespace

std::span<const Chapter> All() {
    return kChapters;
}

int IndexOf(int levelNo) {
    const int count = static_cast<int>(std::size(kChapters));
    for (int i = 0; i < count; ++i)
        if (levelNo <= kChapters[i].last) return i;
    return count - 1;
}

} // namespace Chapters
