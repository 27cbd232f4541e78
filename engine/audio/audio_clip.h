// engine/audio/audio_clip.h: a sound held in memory: mono float samples at a
// sample rate, with a name for logs and scene dumps.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    // Samples are mono in [-1, 1] (louder values are clipped when converted).
    // The sample rate must be positive: InvalidArgumentError otherwise.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int sampleRate = kDefaultSampleRate);
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return 1; }
    std::size_t SampleCount() const { return _samples.size(); }
    float Length() const; // seconds
    std::span<const float> Samples() const { return _samples; }
    // Signed 16-bit samples, as most audio devices take them.
    std::vector<std::int16_t> Int16Samples() const;

private:
    std::string _name;
    std::vector<float> _samples;
    int _sampleRate;
};

} // namespace engine
