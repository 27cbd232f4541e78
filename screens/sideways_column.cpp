/*
 * Spaces the visible rows evenly down a landscape column. Spread runs on enable, on each screen
 * size change and every frame; it first totals the heights of the rows that count, then walks them
 * again from the top, placing their members.
 */
#include "screens/sideways_column.h"

#include <algorithm>

#include "engine/core/screen.h"

void SidewaysColumn::OnEnable() {
    engine::Screen::SizeChanged().Subscribe(this, &SidewaysColumn::Spread);
    Spread();
}

void SidewaysColumn::OnDisable() {
    engine::Screen::SizeChanged().Unsubscribe(this, &SidewaysColumn::Spread);
}

void SidewaysColumn::Spread() {
    if (!_frame) return;
    const engine::Vector2 screen{static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height())};
    if (engine::Screen::OrientationOf(screen) != engine::Orientation::Landscape) return;
    auto counts = [](const Row& row) {
        return !row.shownWith || row.shownWith->activeInHierarchy();
    };
    float used = 0.f;
    int shown = 0;
    for (const Row& row : _rows)
        if (counts(row)) {
            used += row.height;
            ++shown;
        }
    if (shown == 0) return;
    // A column too short for its rows keeps them touching rather than
    // overlapping.
    const float gap = std::max(0.f, (_frame->rectSize().y - used) / static_cast<float>(shown + 1));
    // With a 600-unit column and rows of 100 and 200, the gap is (600 - 300) / 3 = 100, so the
    // rows start at 100 and 300.
    float top = gap;
    for (const Row& row : _rows) {
        if (!counts(row)) continue;
        for (const Member& member : row.members) {
            if (!member.rect) continue;
            // Negated because tops are measured downwards while y grows upwards.
            const float y = -(top + member.top);
            if (member.rect->anchoredPosition.y != y) member.rect->anchoredPosition.y = y;
        }
        top += row.height + gap;
    }
}
