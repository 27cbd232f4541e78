// levels/level_framing.h: LevelFraming, which frames the play scene's board
// to the level in play: it tells the camera how much of the board the level
// uses (the outermost ring holding a piece, never fewer than _fewestRings),
// so a level of a few pieces on the inner rings is drawn large enough to
// touch, and it fades out the board's tiles beyond those rings (they would
// stand off the screen's edges and under the header) and fades them back
// for a level that needs them. A faded tile takes no touch. The first level
// of the scene is framed at once, so the first frame shows it as it stays;
// each later level glides there (at once too with reduced motion).
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "support/camera_framing.h"

class BoardTile;
class ILevel;

class LevelFraming : public engine::Component {
public:
    // The outermost ring holding a piece of `level`, or the whole board's
    // content for a level without pieces.
    static int OutermostRing(const ILevel& level);
    // The ring framed now: tiles beyond it are faded out.
    int FramedRing() const { return _framedRing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void LevelManagerOnLevelLoaded(const std::shared_ptr<ILevel>& level);
    // Moves every tile's fade `step` of the way to where the framed ring
    // wants it (1: all the way).
    void FadeTiles(float step);
    static void SetTileFade(BoardTile& tile, float shown);

    engine::Ref<CameraFraming> _framing;
    int _fewestRings = 0;
    int _framedRing = CameraFraming::kWhole;
    bool _framedOnce = false;
    bool _fading = false;

    template <class>
    friend struct engine::SceneFields;
};
