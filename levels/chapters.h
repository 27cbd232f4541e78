// levels/chapters.h: Chapters, the book's levels in chapters of sixty, each
// with a name a player sees. Finishing a chapter's last level opens the next
// chapter's first, as any solved level opens the one after it; a level
// beyond the last chapter (one a designer added) counts to the last.
#pragma once

#include <span>
#include <string_view>

struct Chapter {
    int first, last; // level numbers, both included
    std::string_view name;
};

namespace Chapters {

std::span<const Chapter> All();
// The index in All() of the chapter holding that level (levels below 1 to
// the first, beyond the last chapter to the last).
int IndexOf(int levelNo);

} // namespace Chapters
