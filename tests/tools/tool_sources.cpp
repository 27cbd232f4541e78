// The tool's commands, compiled into this test binary so the tests run them
// in-process (the tool's folder builds only the executable). Everything but
// main() is here.
#include "tools/obverse-levels/commands.cpp"
#include "tools/obverse-levels/generator.cpp"
#include "tools/obverse-levels/hex_mask.cpp"
#include "tools/obverse-levels/level_plan.cpp"
