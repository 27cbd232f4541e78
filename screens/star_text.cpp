/*
 * Converts the star total to text on each Update, and skips the work without a label.
 */
#include "screens/star_text.h"

#include <string>

#include "levels/resource_manager.h"

void StarText::Awake() {
    _text = GetComponent<engine::Text>();
}

void StarText::Update() {
    if (_text) _text->SetText(std::to_string(ResourceManager::Stars()));
}
