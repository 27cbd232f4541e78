// screens/hint_text.h: HintText, the label of the hint button: its prefix,
// its mark (">" unless authored: hints never run out), and its postfix,
// every frame.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

class HintText : public engine::Component {
protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Text> _text;
    std::string _prefix = "HINT(";
    std::string _mark = ">";
    std::string _postfix = ")";

    template <class>
    friend struct engine::SceneFields;
};
