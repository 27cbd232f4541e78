#include "scenes/art/library.h"

#include "engine/core/errors.h"
#include "scenes/art/board_art.h"
#include "scenes/art/icons.h"
#include "scenes/art/ui_art.h"

namespace Art {

namespace {

std::unique_ptr<Library>& SharedSlot() {
    static std::unique_ptr<Library> library;
    return library;
}

constexpr float kUiPixelsPerUnit = 100.f;

// The art is painted in code, so a texture is painted when it is first drawn
// (or read) rather than when the library is made: the first screen waits
// only for the art it shows. A backend that holds the texels lets the
// texture drop its own copy, and a later read paints it anew, the same.
std::shared_ptr<engine::Sprite> Whole(int size, engine::Texture::Painter paint,
                                      float pixelsPerUnit = kUiPixelsPerUnit) {
    return engine::Sprite::Create(engine::Texture::Deferred(size, size, std::move(paint)),
                                  {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<engine::Sprite> Board(int width, int height, engine::Texture::Painter paint) {
    return engine::Sprite::Create(engine::Texture::Deferred(width, height, std::move(paint)),
                                  {0.5f, 0.5f}, kBoardPixelsPerUnit);
}

std::shared_ptr<engine::Sprite> Sliced(const SlicedArt& art) {
    auto sprite =
        engine::Sprite::Create(engine::Texture::Deferred(art.width, art.height, art.paint),
                               {0.5f, 0.5f}, kUiPixelsPerUnit);
    sprite->SetBorder(art.border);
    return sprite;
}

} // namespace

Library::Library() {
    namespace N = SpriteNames;
    Add(N::HexTile, Board(kTileWidth, kTileHeight, &Art::HexTile));
    Add(N::HexGlow, Board(kTileWidth, kTileHeight, &Art::HexGlow));
    Add(N::PieceFront, Board(kPieceSize, kPieceSize, &Art::PieceFront));
    Add(N::PieceBack, Board(kPieceSize, kPieceSize, &Art::PieceBack));
    Add(N::PieceShadow, Board(kPieceSize, kPieceSize, &Art::PieceShadow));

    Add(N::Panel, Sliced(Art::Panel()));
    Add(N::Card, Sliced(Art::Card()));
    Add(N::Button, Sliced(Art::Button()));
    Add(N::Pill, Sliced(Art::Pill()));
    Add(N::RoundButton, Whole(kRoundButtonSize, &Art::RoundButton));
    Add(N::StarFilled, Whole(kStarSize, &Art::StarFilled));
    Add(N::StarEmpty, Whole(kStarSize, &Art::StarEmpty));
    Add(N::SoftCircle, Whole(kSoftCircleSize, &Art::SoftCircle));
    Add(N::Circle, Whole(kCircleSize, &Art::SolidCircle));
    Add(N::Ring, Whole(kCircleSize, &Art::ThinRing));
    Add(N::White, Whole(1, &Art::White));

    const std::pair<std::string_view, IconKind> icons[] = {
        {N::IconUndo, IconKind::Undo},         {N::IconRedo, IconKind::Redo},
        {N::IconRestart, IconKind::Restart},   {N::IconHint, IconKind::Hint},
        {N::IconLevels, IconKind::Levels},     {N::IconSoundOn, IconKind::SoundOn},
        {N::IconSoundOff, IconKind::SoundOff}, {N::IconNext, IconKind::Next},
        {N::IconPrevious, IconKind::Previous}, {N::IconLock, IconKind::Lock},
        {N::IconBack, IconKind::Back},         {N::IconClose, IconKind::Close},
        {N::IconMore, IconKind::More},         {N::IconPlay, IconKind::Play},
        {N::IconCheck, IconKind::Check},
    };
    // The phone build's clang cannot capture a structured binding yet.
    for (const auto& entry : icons) {
        const IconKind kind = entry.second;
        Add(entry.first, Whole(kIconSize, [kind] { return Icon(kind); }));
    }
}

const Library& Library::Shared() {
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<Library>();
    return *slot;
}

void Library::ResetShared() {
    SharedSlot().reset();
}

void Library::Add(std::string_view name, std::shared_ptr<engine::Sprite> sprite) {
    sprite->SetName(std::string(name));
    _sprites.emplace(std::string(name), std::move(sprite));
}

std::shared_ptr<engine::Sprite> Library::Sprite(std::string_view name) const {
    auto it = _sprites.find(name);
    if (it == _sprites.end()) throw engine::InvalidArgumentError();
    return it->second;
}

bool Library::Has(std::string_view name) const {
    return _sprites.find(name) != _sprites.end();
}

std::vector<std::string> Library::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : _sprites)
        names.push_back(name);
    return names;
}

} // namespace Art
