// engine/audio/audio.h: the game's way to make a sound: play a clip once at a
// world position with a volume, or loop one as music. Every request is
// recorded (tests read what was asked for); a backend, when there is one,
// also plays it.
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

    // The music: one clip looping under the sounds until stopped or replaced
    // (the same clip asked for again plays on where it is, at the new volume).
    static void PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume);
    static void StopMusic();
    // The looping clip now (null when none) and its volume.
    static const AudioClip* Music();
    static float MusicVolume();
    // A backend's loop: called with the clip to loop, or null to stop; a
    // player set while music plays hears it at once.
    using MusicPlayer = std::function<void(const std::shared_ptr<AudioClip>&, float)>;
    static void SetMusicPlayer(MusicPlayer player);
};

} // namespace engine
