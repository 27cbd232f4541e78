// engine/audio/audio.h: the game's way to make a sound: play a clip once at a
// world position with a volume. Every request is recorded (tests read what
// was asked for); a backend, when there is one, also plays it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class AudioClip;

struct PlayedSound {
    const AudioClip* clip;
    Vector3 position;
    float volume;
    long long frame;
};

class Audio {
public:
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position,
                                float volume);
    static const std::deque<PlayedSound>& Played();
    static void ClearPlayed();

    using Player = std::function<void(const std::shared_ptr<AudioClip>&, Vector3, float)>;
    static void SetPlayer(Player player);
};

} // namespace engine
