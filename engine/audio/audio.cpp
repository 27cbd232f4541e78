/*
 * Keeps one shared record of the sounds and music the game asks for, and passes each request to a
 * callback when one is set. Without callbacks the record is still kept, so requests can be read
 * back with no audio device.
 */
#include "engine/audio/audio.h"

#include <deque>

#include "engine/core/runtime.h"

namespace engine {

namespace {
struct AudioState {
    std::deque<PlayedSound> played;
    Audio::Player player;
    std::shared_ptr<AudioClip> music;
    float musicVolume = 0.f;
    Audio::MusicPlayer musicPlayer;
};
AudioState& State() {
    static AudioState state;
    return state;
}
// A reset also drops both players, so a backend has to set them again afterwards.
ResetHook reset([] { State() = AudioState{}; });
// Enough to read a session's sounds in tests without growing forever.
constexpr std::size_t kMaxRecorded = 4096;
} // namespace

void Audio::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position,
                            float volume) {
    auto& s = State();
    if (s.played.size() >= kMaxRecorded) s.played.pop_front();
    long long frame = Runtime::HasCurrent() ? Runtime::Current().FrameCount() : 0;
    // The record holds a bare pointer and does not keep the clip alive.
    s.played.push_back({clip.get(), position, volume, frame});
    if (s.player) s.player(clip, position, volume);
}

const std::deque<PlayedSound>& Audio::Played() {
    return State().played;
}
void Audio::ClearPlayed() {
    State().played.clear();
}
void Audio::SetPlayer(Player player) {
    State().player = std::move(player);
}

void Audio::PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume) {
    auto& s = State();
    // A new volume for the same clip passes this test and reaches the player again.
    if (s.music == clip && s.musicVolume == volume) return;
    s.music = clip;
    s.musicVolume = volume;
    if (s.musicPlayer) s.musicPlayer(s.music, volume);
}

void Audio::StopMusic() {
    auto& s = State();
    if (!s.music) return;
    s.music.reset();
    s.musicVolume = 0.f;
    if (s.musicPlayer) s.musicPlayer(nullptr, 0.f);
}

const AudioClip* Audio::Music() {
    return State().music.get();
}

float Audio::MusicVolume() {
    return State().musicVolume;
}

void Audio::SetMusicPlayer(MusicPlayer player) {
    auto& s = State();
    s.musicPlayer = std::move(player);
    // Music requested before the backend was set starts here.
    if (s.musicPlayer && s.music) s.musicPlayer(s.music, s.musicVolume);
}

} // namespace engine
