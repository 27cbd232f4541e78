#include "board/tile.h"

void Tile::OnClick() {
    if (Clicked.HasSubscribers()) Clicked.Raise(*this);
}
