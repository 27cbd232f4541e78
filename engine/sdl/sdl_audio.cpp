/*
 * Mixes the game's sounds and one looping music track into a stereo SDL device. Opening the device
 * also installs the hooks through which Audio asks for a sound or for music; such a request turns
 * the clip into mono samples at the device's rate, cached per clip, and hands them to a voice.
 * SDL's audio thread then pulls chunks from the voices through the callback. Voices are shared
 * between the two threads, so they change under the device lock while the device is open; the
 * cache is used outside the callback and needs no lock.
 */
#include "engine/sdl/sdl_audio.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// In sample frames: 1024 at 44100 Hz is about 23 ms, the sound one callback delivers.
constexpr int kChunkSize = 1024;
constexpr std::size_t kVoices = 16;

using Pcm = std::vector<float>; // mono, at kFrequency

// A sound being played: its samples, how far it has come and how loud it is.
// The callback only reads the samples and moves the position; the frame
// thread starts voices and lets their samples go.
struct Voice {
    // A playing voice has non-empty samples here. One that has finished keeps them until its slot
    // is reused or the device closes, so the callback frees no memory.
    std::shared_ptr<const Pcm> pcm;
    std::size_t position = 0;
    float volume = 0.f;
    bool playing = false;
};
} // namespace

struct MixerAudio::Impl {
    struct Cached {
        // Weak, so caching a clip's samples does not keep the clip itself alive.
        std::weak_ptr<AudioClip> clip;
        std::shared_ptr<const Pcm> pcm;
    };
    // 0 while closed; SDL gives no open device that number.
    SDL_AudioDeviceID device = 0;
    std::array<Voice, kVoices> voices;
    // The music's voice: it starts over at its end until it is stopped.
    Voice music;
    std::unordered_map<const AudioClip*, Cached> cache;

    // The audio thread: the sum of every playing voice, the same in both
    // ears, clipped to the device's range.
    static void Fill(void* self, Uint8* stream, int bytes) {
        auto& voices = static_cast<Impl*>(self)->voices;
        auto* out = reinterpret_cast<float*>(stream);
        // A stereo frame is two floats, 8 bytes, so 8192 bytes are 1024 frames.
        const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * kChannels);
        // The voices add to what is there, so the buffer has to start silent.
        std::fill(out, out + frames * kChannels, 0.f);
        if (Voice& m = static_cast<Impl*>(self)->music; m.playing && !m.pcm->empty()) {
            const Pcm& pcm = *m.pcm;
            for (std::size_t i = 0; i < frames; ++i) {
                const float s = pcm[m.position] * m.volume;
                out[i * kChannels] += s;
                out[i * kChannels + 1] += s;
                // Checked per sample, so a loop shorter than the chunk repeats within it: 1000
                // samples played from 0 over 1024 frames end at position 24.
                if (++m.position >= pcm.size()) m.position = 0;
            }
        }
        for (Voice& v : voices) {
            if (!v.playing) continue;
            const Pcm& pcm = *v.pcm;
            // The last chunk of a sound is short: 2500 samples play as 1024, 1024 and 452, and the
            // voice then stops.
            const std::size_t n = std::min(frames, pcm.size() - v.position);
            for (std::size_t i = 0; i < n; ++i) {
                const float s = pcm[v.position + i] * v.volume;
                out[i * kChannels] += s;
                out[i * kChannels + 1] += s;
            }
            v.position += n;
            if (v.position >= pcm.size()) v.playing = false;
        }
        // Clipped only once every voice is in: 0.8 + 0.8 - 0.9 comes to 0.7, where clipping at
        // each step would leave 0.1.
        for (std::size_t i = 0; i < frames * kChannels; ++i)
            out[i] = std::clamp(out[i], -1.f, 1.f);
    }

    bool OpenDevice() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec want{};
        want.freq = kFrequency;
        want.format = AUDIO_F32SYS;
        want.channels = kChannels;
        want.samples = kChunkSize;
        want.callback = &Impl::Fill;
        want.userdata = this;
        // SDL converts to whatever the device takes.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device == 0) {
            // Undoes the start above, so that another try starts the subsystem afresh and chooses
            // its driver again.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // SDL opens a device paused; from here on the callback runs.
        SDL_PauseAudioDevice(device, 0);
        return true;
    }

    // The clip must not be null. Returns null when the conversion fails, and caches nothing then,
    // so the next request tries again.
    std::shared_ptr<const Pcm> PcmFor(const std::shared_ptr<AudioClip>& clip) {
        auto it = cache.find(clip.get());
        // A clip freed and another made at its address is not the same clip.
        if (it != cache.end() && it->second.clip.lock() == clip) return it->second.pcm;
        // emplace below leaves an existing key as it is, so the stale entry has to go first.
        if (it != cache.end()) cache.erase(it);
        std::span<const float> samples = clip->Samples();
        Pcm pcm(samples.begin(), samples.end());
        if (clip->SampleRate() != kFrequency) {
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->SampleRate(), AUDIO_F32SYS, 1,
                                  kFrequency) < 0) {
                Log::Error(fmt::format("Could not convert the sound {}: {}", clip->Name(),
                                       SDL_GetError()));
                return nullptr;
            }
            cvt.len = static_cast<int>(pcm.size() * sizeof(float));
            // SDL converts in place, so the buffer needs room for the largest intermediate result,
            // len times len_mult, not just the input.
            std::vector<Uint8> bytes(static_cast<std::size_t>(cvt.len) *
                                     static_cast<std::size_t>(cvt.len_mult));
            if (cvt.len > 0)
                SDL_memcpy(bytes.data(), pcm.data(), static_cast<std::size_t>(cvt.len));
            cvt.buf = bytes.data();
            if (SDL_ConvertAudio(&cvt) != 0) {
                Log::Error(fmt::format("Could not convert the sound {}: {}", clip->Name(),
                                       SDL_GetError()));
                return nullptr;
            }
            // len_cvt counts bytes: 8000 of them are 2000 samples.
            pcm.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(float));
            if (!pcm.empty()) SDL_memcpy(pcm.data(), bytes.data(), pcm.size() * sizeof(float));
        }
        auto shared = std::make_shared<const Pcm>(std::move(pcm));
        cache.emplace(clip.get(), Cached{clip, shared});
        return shared;
    }
};

MixerAudio::MixerAudio() : _impl(std::make_unique<Impl>()) {}

MixerAudio::~MixerAudio() {
    Close();
}

bool MixerAudio::Open() {
    if (_impl->device != 0) return true;
    if (!_impl->OpenDevice()) {
        // Copied now, as the second attempt can replace SDL's error text.
        std::string why = SDL_GetError();
        // Over whatever SDL_AUDIODRIVER named, too.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!_impl->OpenDevice()) {
            Log::Error(fmt::format("Could not open sound: {}", SDL_GetError()));
            return false;
        }
        Log::Debug(fmt::format("No sound device ({}): sounds go to the silent dummy driver", why));
    }
    // The hooks hold this object's address, so Close takes them back. The position is dropped:
    // sounds are not panned.
    Audio::SetPlayer([this](const std::shared_ptr<AudioClip>& clip, Vector3, float volume) {
        Play(clip, volume);
    });
    Audio::SetMusicPlayer(
        [this](const std::shared_ptr<AudioClip>& clip, float volume) { Loop(clip, volume); });
    return true;
}

// A null, empty or unconvertible clip stops the music. The clip already playing only changes
// volume and keeps its place.
void MixerAudio::Loop(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (_impl->device == 0) return;
    std::shared_ptr<const Pcm> pcm = clip ? _impl->PcmFor(clip) : nullptr;
    SDL_LockAudioDevice(_impl->device);
    Voice& music = _impl->music;
    // Comparing pointers is enough, since the cache returns the same samples for a clip that is
    // still alive.
    const bool same = pcm && music.playing && music.pcm == pcm;
    std::shared_ptr<const Pcm> done = same ? nullptr : std::move(music.pcm); // let go outside
    if (same)
        music.volume = std::clamp(volume, 0.f, 1.f);
    else if (pcm && !pcm->empty())
        music = Voice{std::move(pcm), 0, std::clamp(volume, 0.f, 1.f), true};
    else
        music = Voice{};
    SDL_UnlockAudioDevice(_impl->device);
}

void MixerAudio::Close() {
    if (_impl->device == 0) return;
    Audio::SetPlayer({});
    Audio::SetMusicPlayer({});
    // Closing stops the callback, so the voices are the frame thread's again.
    SDL_CloseAudioDevice(_impl->device);
    _impl->device = 0;
    for (Voice& v : _impl->voices)
        v = Voice{};
    _impl->music = Voice{};
    _impl->cache.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::isOpen() const {
    return _impl->device != 0;
}

std::string MixerAudio::driver() const {
    const char* name = _impl->device != 0 ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

void MixerAudio::Play(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (_impl->device == 0 || !clip) return;
    // Converted before the lock is taken, as a long clip would otherwise hold up the callback.
    std::shared_ptr<const Pcm> pcm = _impl->PcmFor(clip);
    if (!pcm || pcm->empty()) return;
    SDL_LockAudioDevice(_impl->device);
    // A free voice; with all of them busy the sound is left out.
    auto free = std::find_if(_impl->voices.begin(), _impl->voices.end(),
                             [](const Voice& v) { return !v.playing; });
    std::shared_ptr<const Pcm> done; // let go outside the lock
    if (free != _impl->voices.end()) {
        done = std::move(free->pcm);
        *free = Voice{std::move(pcm), 0, std::clamp(volume, 0.f, 1.f), true};
    }
    SDL_UnlockAudioDevice(_impl->device);
}

std::size_t MixerAudio::CachedClipCount() const {
    return _impl->cache.size();
}

} // namespace engine
