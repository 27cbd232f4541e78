// engine/sdl/sdl_audio.h: MixerAudio, the desktop's sound: it mixes the clips
// the game asks for through Audio::PlayClipAtPoint, up to sixteen at once, and
// the music's loop (Audio::PlayMusic), on
// an SDL audio device (SDL's own audio, so the game loads no decoder
// libraries it would never use: they cost a start-up and memory). Each clip
// is converted to the mixer's rate once and kept while the clip lives. On a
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

    // Opens the sound device and becomes Audio's player. False (with an
    // error line) when not even the dummy driver opens.
    bool Open();
    // Stops every sound, lets the device go and unhooks the player.
    void Close();

    bool isOpen() const;
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"...).
    std::string driver() const;

    void Play(const std::shared_ptr<AudioClip>& clip, float volume);
    // Loops the clip as the music (null stops it); the same clip again only
    // changes its volume.
    void Loop(const std::shared_ptr<AudioClip>& clip, float volume);
    std::size_t CachedClipCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
