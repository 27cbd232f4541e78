/*
 * Keeps an assigned label or finds one, then rewrites it every update.
 */
#include "screens/hint_text.h"

void HintText::Awake() {
    if (!_text) _text = GetComponent<engine::Text>();
}

void HintText::Update() {
    if (_text) _text->SetText(_prefix + _mark + _postfix);
}
