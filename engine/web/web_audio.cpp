/*
 * Carries the engine's sound effects and music to the page's audio object through small JavaScript
 * bridges. Both paths take a numeric id from IdFor, send the samples only when that id is new,
 * then play or loop by id. An effect requested before the page is ready is dropped, while music is
 * remembered and tried again on each StartMusicWhenHeard call.
 */
#include "engine/web/web_audio.h"

#include <emscripten.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"

// The page's side (web/page/pre.js keeps the context and the buffers).
EM_JS(int, obverse_audio_ready, (), { return Module.obverseAudio.ready() ? 1 : 0; });
// The pointer is a byte address, so shifting by 2 gives the index into the float heap (4096
// becomes 1024). The subarray is a view of that memory, not a copy.
EM_JS(void, obverse_audio_define, (int id, const float* samples, int count, int rate), {
    Module.obverseAudio.define(id, HEAPF32.subarray(samples >> 2, (samples >> 2) + count), rate);
});
EM_JS(void, obverse_audio_forget, (int id), { Module.obverseAudio.forget(id); });
EM_JS(void, obverse_audio_hide, (int hidden), { Module.obverseAudio.hide(!!hidden); });
EM_JS(void, obverse_audio_play, (int id, float volume), { Module.obverseAudio.play(id, volume); });
EM_JS(void, obverse_audio_loop, (int id, float volume), { Module.obverseAudio.loop(id, volume); });
EM_JS(void, obverse_audio_stop_loop, (), { Module.obverseAudio.stopLoop(); });

namespace engine {

void WebAudio::Install() {
    // The position is ignored: effects play by volume alone.
    Audio::SetPlayer([this](const std::shared_ptr<AudioClip>& clip, Vector3, float volume) {
        Play(clip, volume);
    });
    Audio::SetMusicPlayer([this](const std::shared_ptr<AudioClip>& clip, float volume) {
        _music = clip;
        _musicVolume = volume;
        // Clearing the flag makes even the same clip start again.
        _musicStarted = false;
        if (!clip) obverse_audio_stop_loop();
        StartMusicWhenHeard();
    });
}

void WebAudio::StartMusicWhenHeard() {
    if (_musicStarted || !_music || _music->SampleCount() == 0 || !obverse_audio_ready()) return;
    bool isNew = false;
    const int id = IdFor(_music, isNew);
    if (isNew)
        obverse_audio_define(id, _music->Samples().data(), static_cast<int>(_music->SampleCount()),
                             _music->SampleRate());
    obverse_audio_loop(id, _musicVolume);
    _musicStarted = true;
}

int WebAudio::IdFor(const std::shared_ptr<AudioClip>& clip, bool& isNew) {
    auto it = _known.find(clip.get());
    if (it != _known.end()) {
        // The same address can be a new clip once the old one is gone.
        if (it->second.clip.lock() == clip) {
            isNew = false;
            return it->second.id;
        }
        // An expired clip locks to null and fails the comparison, so the old buffer is dropped
        // before the address gets a fresh id.
        obverse_audio_forget(it->second.id);
        _known.erase(it);
    }
    isNew = true;
    const int id = _nextId++;
    _known.emplace(clip.get(), Known{clip, id});
    return id;
}

void WebAudio::SetHidden(bool hidden) {
    obverse_audio_hide(hidden ? 1 : 0);
}

void WebAudio::Play(const std::shared_ptr<AudioClip>& clip, float volume) {
    // These checks must precede IdFor: it records the clip as known, so a later call would skip
    // the define and play an id the page never received.
    if (!clip || clip->SampleCount() == 0 || !obverse_audio_ready()) return;
    bool isNew = false;
    const int id = IdFor(clip, isNew);
    if (isNew)
        obverse_audio_define(id, clip->Samples().data(), static_cast<int>(clip->SampleCount()),
                             clip->SampleRate());
    obverse_audio_play(id, volume);
}

} // namespace engine
