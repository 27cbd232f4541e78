// tools/obverse-levels/main.cpp: obverse-levels, the level book tool:
// validate, solve, show and generate level books (see commands.h).
#include "tools/obverse-levels/commands.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return ObverseLevels::Run(args, std::cout, std::cerr);
}
