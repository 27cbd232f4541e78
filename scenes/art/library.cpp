#include "scenes/art/library.h"

#include "engine/core/errors.h"
#include "scenes/art/board_art.h"
#include "scenes/art/icons.h"
#include "scenes/art/painting_ahead.h"
#include "scenes/art/ui_art.h"

namespace Art {

namespace {

std::unique_ptr<Library>& SharedSlot() {
    static std::unique_ptr<Library> library;
    return library;
}

constexpr float kUiPixelsPerUnit = 100.f;

// What a sprite is before its texture is painted.
struct Planned {
    std::string_view name;
    int width, height;
    float pixelsPerUnit;
    engine::Texture::Painter paint;
    engine::SpriteBorder border{};
};

Planned Whole(std::string_view name, int size, engine::Texture::Painter paint) {
    return {name, size, size, kUiPixelsPerUnit, std::move(paint)};
}

Planned Board(std::string_view name, int width, int height, engine::Texture::Painter paint) {
    return {name, width, height, kBoardPixelsPerUnit, std::move(paint)};
}

Planned Sliced(std::string_view name, const SlicedArt& art) {
    return {name, art.width, art.height, kUiPixelsPerUnit, art.paint, art.border};
}

// Every sprite, in the order a start shows them: the loading cover's mark,
// the board, the play screen's buttons, then what later screens show.
std::vector<Planned> Plan() {
    namespace N = SpriteNames;
    std::vector<Planned> plan{
        Board(N::PieceFront, kPieceSize, kPieceSize, &Art::PieceFront),
        Board(N::HexTile, kTileWidth, kTileHeight, &Art::HexTile),
        Board(N::PieceBack, kPieceSize, kPieceSize, &Art::PieceBack),
        Board(N::PieceShadow, kPieceSize, kPieceSize, &Art::PieceShadow),
        Board(N::HexGlow, kTileWidth, kTileHeight, &Art::HexGlow),
        Whole(N::White, 1, &Art::White),
        Whole(N::RoundButton, kRoundButtonSize, &Art::RoundButton),
        Sliced(N::Button, Art::Button()),
        Sliced(N::Pill, Art::Pill()),
        Whole(N::StarFilled, kStarSize, &Art::StarFilled),
        Whole(N::StarEmpty, kStarSize, &Art::StarEmpty),
    };
    const std::pair<std::string_view, IconKind> icons[] = {
        {N::IconUndo, IconKind::Undo},         {N::IconRedo, IconKind::Redo},
        {N::IconRestart, IconKind::Restart},   {N::IconHint, IconKind::Hint},
        {N::IconLevels, IconKind::Levels},     {N::IconSoundOn, IconKind::SoundOn},
        {N::IconSoundOff, IconKind::SoundOff}, {N::IconNext, IconKind::Next},
        {N::IconPrevious, IconKind::Previous}, {N::IconLock, IconKind::Lock},
        {N::IconBack, IconKind::Back},         {N::IconClose, IconKind::Close},
        {N::IconMore, IconKind::More},         {N::IconPlay, IconKind::Play},
        {N::IconCheck, IconKind::Check},       {N::IconHelp, IconKind::Help},
        {N::IconSettings, IconKind::Settings},
    };
    // The phone build's clang cannot capture a structured binding yet.
    for (const auto& entry : icons) {
        const IconKind kind = entry.second;
        plan.push_back(Whole(entry.first, kIconSize, [kind] { return Icon(kind); }));
    }
    plan.push_back(Sliced(N::Panel, Art::Panel()));
    plan.push_back(Sliced(N::Card, Art::Card()));
    plan.push_back(Whole(N::SoftCircle, kSoftCircleSize, &Art::SoftCircle));
    plan.push_back(Whole(N::Circle, kCircleSize, &Art::SolidCircle));
    plan.push_back(Whole(N::Ring, kCircleSize, &Art::ThinRing));
    plan.push_back(Sliced(N::FocusOutline, Art::FocusOutline()));
    return plan;
}

std::vector<engine::Texture::Painter> Painters(const std::vector<Planned>& plan) {
    std::vector<engine::Texture::Painter> painters;
    for (const Planned& p : plan)
        painters.push_back(p.paint);
    return painters;
}

} // namespace

// The art is painted in code. Each texture is painted ahead on worker threads
// and otherwise when it is first drawn (or read), never while the library is
// made: the first screen waits only for the art it shows. A backend that
// holds the texels lets the texture drop its own copy, and a later read
// paints it anew, the same.
Library::Library() {
    const std::vector<Planned> plan = Plan();
    _ahead = std::make_unique<PaintingAhead>(Painters(plan));
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const Planned& p = plan[i];
        auto sprite = engine::Sprite::Create(
            engine::Texture::Deferred(p.width, p.height, _ahead->PainterFor(i)), {0.5f, 0.5f},
            p.pixelsPerUnit);
        if (!p.border.IsZero()) sprite->SetBorder(p.border);
        Add(p.name, std::move(sprite));
    }
}

Library::~Library() = default;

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
