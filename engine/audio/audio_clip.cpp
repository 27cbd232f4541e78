/*
 * Builds clips that own their samples, and derives their duration and 16-bit form on request.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/errors.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int sampleRate) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate) {
    // Length divides by the rate, so zero must never get through.
    if (sampleRate <= 0) throw InvalidArgumentError();
}

float AudioClip::Length() const {
    // For example, 22050 samples at 44100 give 0.5.
    return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate);
}

std::vector<std::int16_t> AudioClip::Int16Samples() const {
    std::vector<std::int16_t> out(_samples.size());
    std::transform(_samples.begin(), _samples.end(), out.begin(), [](float s) {
        // Clamping first keeps the cast in range: 1.5 becomes 32767, and -1 becomes -32767, so
        // -32768 never appears.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
    });
    return out;
}

} // namespace engine
