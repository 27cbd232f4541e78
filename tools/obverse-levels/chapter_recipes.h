// tools/obverse-levels/chapter_recipes.h: the recipes of the book's chapters
// after the first: for each level its board, the length of its shortest
// solution and the kind of shape it stands on. The first chapter is drawn
// by hand (level_plan.cpp); these levels are built from the recipes by the
// generator (generator.h), which draws symmetric shapes of the named kind
// and keeps only those no earlier level has, turned or mirrored.
#pragma once

#include <span>

struct LevelRecipe {
    int number;
    int cycles;    // the board's rings
    int touches;   // the length of the shortest solution
    int symmetry;  // index into RecipeSymmetries()
    int minPieces; // the shape's size, both ends included
    int maxPieces;
};

// Every level of those chapters, in number order.
std::span<const LevelRecipe> LevelRecipes();
