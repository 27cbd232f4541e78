// engine/web/web_audio.h: WebAudio, the engine's sounds played through the
// browser's Web Audio. A browser lets a page make sound only after the
// player has touched it, so the page opens its audio context on the first
// touch, click or key; a sound asked for before then is not heard. Each clip
// becomes an audio buffer once, the first time it plays. A hidden page's
// context is suspended (a phone put away plays nothing and spends nothing
// on sound) and resumed when the page shows again.
#pragma once

#include <map>
#include <memory>

namespace engine {

class AudioClip;

class WebAudio {
public:
    WebAudio() = default;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // Makes this the engine's sound player; the object must outlive it.
    void Install();
    void Play(const std::shared_ptr<AudioClip>& clip, float volume);
    // The music asked for starts looping once the page may sound (after the
    // player's first touch); the platform asks every frame.
    void StartMusicWhenHeard();
    // The page was hidden, or shows again.
    void SetHidden(bool hidden);

private:
    struct Known {
        std::weak_ptr<AudioClip> clip;
        int id;
    };
    int IdFor(const std::shared_ptr<AudioClip>& clip, bool& isNew);

    std::map<const AudioClip*, Known> _known;
    int _nextId = 1;
    std::shared_ptr<AudioClip> _music;
    float _musicVolume = 0.f;
    bool _musicStarted = false;
};

} // namespace engine
