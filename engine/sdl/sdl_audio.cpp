#include "engine/sdl/sdl_audio.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#ifdef OBVERSE_HAVE_MIXER
#include <SDL_mixer.h>
#endif

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {

#ifdef OBVERSE_HAVE_MIXER

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixChannels = 16;

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
} // namespace

struct MixerAudio::Impl {
    struct Cached {
        std::weak_ptr<AudioClip> clip;
        std::vector<Uint8> pcm; // the chunk plays from here
        Mix_Chunk* chunk = nullptr;
    };
    bool open = false;
    int frequency = kFrequency;
    Uint16 format = AUDIO_S16SYS;
    int channels = kChannels;
    std::unordered_map<const AudioClip*, Cached> cache;

    void FreeChunk(Cached& c) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
        c.chunk = nullptr;
    }

    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip) {
        auto it = cache.find(clip.get());
        // A clip freed and another made at its address is not the same clip.
        if (it != cache.end() && it->second.clip.lock() == clip) return it->second.chunk;
        if (it != cache.end()) {
            FreeChunk(it->second);
            cache.erase(it);
        }
        std::vector<std::int16_t> samples = clip->Int16Samples();
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->SampleRate(), format,
                              static_cast<Uint8>(channels), frequency) < 0) {
            Log::Error(
                fmt::format("Could not convert the sound {}: {}", clip->Name(), SDL_GetError()));
            return nullptr;
        }
        Cached c;
        c.clip = clip;
        cvt.len = static_cast<int>(samples.size() * sizeof(std::int16_t));
        c.pcm.resize(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult));
        if (cvt.len > 0)
            std::memcpy(c.pcm.data(), samples.data(), static_cast<std::size_t>(cvt.len));
        cvt.buf = c.pcm.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            Log::Error(
                fmt::format("Could not convert the sound {}: {}", clip->Name(), SDL_GetError()));
            return nullptr;
        }
        c.pcm.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
        if (c.pcm.empty()) c.pcm.resize(4); // silence; the mixer wants some bytes
        c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
        if (!c.chunk) return nullptr;
        Mix_Chunk* chunk = c.chunk;
        cache.emplace(clip.get(), std::move(c));
        return chunk;
    }
};

MixerAudio::MixerAudio() : _impl(std::make_unique<Impl>()) {}

MixerAudio::~MixerAudio() {
    Close();
}

bool MixerAudio::Open() {
    if (_impl->open) return true;
    if (!OpenMixer()) {
        std::string why = SDL_GetError();
        // Over whatever SDL_AUDIODRIVER named, too.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenMixer()) {
            Log::Error(fmt::format("Could not open sound: {}", SDL_GetError()));
            return false;
        }
        Log::Debug(fmt::format("No sound device ({}): sounds go to the silent dummy driver", why));
    }
    _impl->open = true;
    Mix_QuerySpec(&_impl->frequency, &_impl->format, &_impl->channels);
    Mix_AllocateChannels(kMixChannels);
    Audio::SetPlayer([this](const std::shared_ptr<AudioClip>& clip, Vector3, float volume) {
        Play(clip, volume);
    });
    return true;
}

void MixerAudio::Close() {
    if (!_impl->open) return;
    Audio::SetPlayer({});
    Mix_HaltChannel(-1);
    for (auto& [clip, cached] : _impl->cache)
        _impl->FreeChunk(cached);
    _impl->cache.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _impl->open = false;
}

bool MixerAudio::isOpen() const {
    return _impl->open;
}

std::string MixerAudio::driver() const {
    const char* name = _impl->open ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

void MixerAudio::Play(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!_impl->open || !clip) return;
    Mix_Chunk* chunk = _impl->ChunkFor(clip);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

std::size_t MixerAudio::CachedClipCount() const {
    return _impl->cache.size();
}

#else // no SDL2_mixer in this build: the game runs silent.

struct MixerAudio::Impl {};
MixerAudio::MixerAudio() : _impl(std::make_unique<Impl>()) {}
MixerAudio::~MixerAudio() = default;
bool MixerAudio::Open() {
    Log::Error("Could not open sound: this build has no SDL2_mixer");
    return false;
}
void MixerAudio::Close() {}
bool MixerAudio::isOpen() const {
    return false;
}
std::string MixerAudio::driver() const {
    return "";
}
void MixerAudio::Play(const std::shared_ptr<AudioClip>&, float) {}
std::size_t MixerAudio::CachedClipCount() const {
    return 0;
}

#endif

} // namespace engine
