// screens/moves_text.h: MovesText, a label that keeps the touches made on the
// loaded level in sight beside the fewest the level takes (the stored
// solution's length, which the book keeps shortest), "Moves 2 · Fewest 1".
// It is read from the level manager late in every frame, so a touch, an undo
// or a restart shows in its own frame. It takes the label on its own object
// at creation.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

class MovesText : public engine::Component {
public:
    // The line for the level manager's level and board now; empty without a
    // level.
    static std::string Line();
    static std::string Line(int moves, int fewest);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Text> _text;
};
