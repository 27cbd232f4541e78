// engine/sdl/sdl_audio.h: MixerAudio, the desktop's sound: SDL2_mixer plays
// the clips the game asks for through Audio::PlayClipAtPoint. Each clip is
// converted to the device's format once and kept while the clip lives. On a
// machine without a sound device it opens SDL's silent dummy driver instead,
// so the game runs the same; one debug line says so.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip;

class MixerAudio {
public:
    MixerAudio();
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the mixer and becomes Audio's player. False (with an error line)
    // when not even the dummy driver opens, or the build has no mixer.
    bool Open();
    // Stops every sound, lets the mixer go and unhooks the player.
    void Close();

    bool isOpen() const;
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"...).
    std::string driver() const;

    void Play(const std::shared_ptr<AudioClip>& clip, float volume);
    std::size_t CachedClipCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
