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

// The art is painted in code, so a texture can paint itself again: a backend
// that holds its texels lets it drop its own copy.
std::shared_ptr<engine::Texture> Painted(const engine::Texture::Painter& paint) {
    std::shared_ptr<engine::Texture> texture = paint();
    texture->SetPainter(paint);
    return texture;
}

std::shared_ptr<engine::Sprite> Whole(const engine::Texture::Painter& paint,
                                      float pixelsPerUnit = kUiPixelsPerUnit) {
    return engine::Sprite::Create(Painted(paint), {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<engine::Sprite> Sliced(SlicedArt (*paint)()) {
    const SlicedArt art = paint();
    art.texture->SetPainter([paint] { return paint().texture; });
    auto sprite = engine::Sprite::Create(art.texture, {0.5f, 0.5f}, kUiPixelsPerUnit);
    sprite->SetBorder(art.border);
    return sprite;
}

} // namespace

Library::Library() {
    namespace N = SpriteNames;
    Add(N::HexTile, Whole(&Art::HexTile, kBoardPixelsPerUnit));
    Add(N::HexGlow, Whole(&Art::HexGlow, kBoardPixelsPerUnit));
    Add(N::PieceFront, Whole(&Art::PieceFront, kBoardPixelsPerUnit));
    Add(N::PieceBack, Whole(&Art::PieceBack, kBoardPixelsPerUnit));
    Add(N::PieceShadow, Whole(&Art::PieceShadow, kBoardPixelsPerUnit));

    Add(N::Panel, Sliced(&Art::Panel));
    Add(N::Card, Sliced(&Art::Card));
    Add(N::Button, Sliced(&Art::Button));
    Add(N::Pill, Sliced(&Art::Pill));
    Add(N::RoundButton, Whole(&Art::RoundButton));
    Add(N::StarFilled, Whole(&Art::StarFilled));
    Add(N::StarEmpty, Whole(&Art::StarEmpty));
    Add(N::SoftCircle, Whole(&Art::SoftCircle));
    Add(N::Circle, Whole(&Art::SolidCircle));
    Add(N::Ring, Whole(&Art::ThinRing));
    Add(N::White, Whole(&Art::White));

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
        Add(entry.first, Whole([kind] { return Icon(kind); }));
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
