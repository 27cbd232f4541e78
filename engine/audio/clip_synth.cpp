#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ClipSynth {

namespace {

constexpr double kTau = 6.283185307179586;

// Scales the samples so the loudest one has magnitude `peak`.
void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.f;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.f) return;
    for (float& s : samples)
        s *= peak / loudest;
}

// A raised-cosine ramp from 0 to 1 over `length` seconds, so no sound starts
// or stops with a step (a step is what makes a click harsh).
double Ramp(double t, double length) {
    if (t >= length) return 1.0;
    return 0.5 - 0.5 * std::cos(kTau * 0.5 * t / length);
}

// The tail fade over the last `length` seconds of a clip of `total` seconds.
double Tail(double t, double total, double length) {
    return Ramp(total - t, length);
}

// The wooden tap every touch sound is made of: a body whose pitch drops
// from `high` to `low` Hz, a faint overtone and a grain of low-passed noise,
// over `total` seconds, each part decaying at `decay` times the flip's rate.
std::vector<float> WoodTap(int sampleRate, double total, double high, double low, double decay,
                           double brightness) {
    const auto count = static_cast<std::size_t>(total * sampleRate);
    std::vector<float> samples(count);
    double phase1 = 0.0, phase2 = 0.0;
    // A little low-passed noise gives the tap its wooden texture; a fixed
    // seed keeps the clip identical on every run.
    std::uint32_t seed = 0x2545F491u;
    double noise = 0.0;
    const double noiseCoeff = 1.0 - std::exp(-kTau * 2500.0 * brightness / sampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        double f1 = low + (high - low) * std::exp(-t / 0.006);
        phase1 += kTau * f1 / sampleRate;
        phase2 += kTau * low * 2.9375 / sampleRate; // 2350 Hz over the flip's 800
        seed = seed * 1664525u + 1013904223u;
        double white = static_cast<double>(seed >> 8) / 8388608.0 - 1.0;
        noise += noiseCoeff * (white - noise);
        double body = std::sin(phase1) * std::exp(-t / (0.010 * decay));
        double overtone = 0.25 * brightness * std::sin(phase2) * std::exp(-t / (0.004 * decay));
        double grain = 0.35 * brightness * noise * std::exp(-t / (0.003 * decay));
        double envelope = Ramp(t, 0.0015) * Tail(t, total, 0.006);
        samples[i] = static_cast<float>((body + overtone + grain) * envelope);
    }
    return samples;
}

struct TapShape {
    double total, high, low, decay, brightness;
    float peak;
};

std::shared_ptr<AudioClip> TapClip(std::string name, int sampleRate, const TapShape& shape) {
    std::vector<float> samples =
        WoodTap(sampleRate, shape.total, shape.high, shape.low, shape.decay, shape.brightness);
    Normalize(samples, shape.peak);
    return AudioClip::Create(std::move(name), std::move(samples), sampleRate);
}

} // namespace

std::shared_ptr<AudioClip> Press(int sampleRate) {
    return TapClip("Press", sampleRate, {0.03, 2600.0, 1400.0, 0.6, 0.8, 0.5f});
}

std::shared_ptr<AudioClip> Tap(int sampleRate) {
    return TapClip("Tap", sampleRate, {0.06, 700.0, 380.0, 1.6, 0.3, 0.45f});
}

std::shared_ptr<AudioClip> Music(int sampleRate) {
    // 16 s at 60 beats a minute: two bars of eight beats, one chord each.
    const double total = 16.0;
    const auto count = static_cast<std::size_t>(total * sampleRate);
    std::vector<double> mix(count, 0.0);
    // A decaying sine added from `start`, wrapped round the loop's end so
    // the last notes ring on into its beginning and the join is not heard.
    // The sine turns by a fixed rotation per sample, as in Success.
    const auto bell = [&](double start, double frequency, double amplitude, double decay) {
        const auto first = static_cast<std::size_t>(start * sampleRate);
        const auto length = std::min(count, static_cast<std::size_t>(decay * 6.0 * sampleRate));
        const double step = kTau * frequency / sampleRate;
        const double turnCos = std::cos(step), turnSin = std::sin(step);
        const double shrink = std::exp(-1.0 / (decay * sampleRate));
        const auto attack = static_cast<std::size_t>(0.01 * sampleRate) + 1;
        double sine = 0.0, cosine = 1.0, level = amplitude;
        for (std::size_t i = 0; i < length; ++i) {
            double value = level * sine;
            if (i < attack) value *= Ramp(static_cast<double>(i) / sampleRate, 0.01);
            mix[(first + i) % count] += value;
            const double nextSine = sine * turnCos + cosine * turnSin;
            cosine = cosine * turnCos - sine * turnSin;
            sine = nextSine;
            level *= shrink;
        }
    };
    // The pad: each chord's notes swell in and out over its bar (a raised
    // cosine, zero at the bar's edges), so the chords cross-fade.
    const double chords[2][3] = {{130.81, 196.00, 261.63}, {110.00, 164.81, 220.00}}; // C, Am
    for (int bar = 0; bar < 2; ++bar)
        for (double f : chords[bar]) {
            const auto first = static_cast<std::size_t>(bar * 8.0 * sampleRate);
            const auto length = static_cast<std::size_t>(8.0 * sampleRate);
            const double step = kTau * f / sampleRate;
            const double turnCos = std::cos(step), turnSin = std::sin(step);
            double sine = 0.0, cosine = 1.0;
            for (std::size_t i = 0; i < length; ++i) {
                const double swell = 0.5 - 0.5 * std::cos(kTau * static_cast<double>(i) / length);
                mix[first + i] += 0.18 * swell * (sine + 0.2 * (2.0 * sine * cosine));
                const double nextSine = sine * turnCos + cosine * turnSin;
                cosine = cosine * turnCos - sine * turnSin;
                sine = nextSine;
            }
        }
    // The bells: a slow figure on C major's pentatonic notes, a note every
    // beat or two, the octave above as a soft partial.
    struct Note {
        double beat, frequency;
    };
    const Note notes[] = {{0, 523.25}, {2, 659.25},  {3, 783.99},  {5, 659.25},  {6, 587.33},
                          {8, 440.00}, {10, 523.25}, {11, 659.25}, {13, 587.33}, {14, 523.25}};
    for (const Note& n : notes) {
        bell(n.beat, n.frequency, 0.30, 0.9);
        bell(n.beat, n.frequency * 2.0, 0.06, 0.35);
    }
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<float>(mix[i]);
    Normalize(samples, 0.5f);
    return AudioClip::Create("Music", std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> Click(int sampleRate) {
    // The body's pitch drops from 1500 Hz to 800 Hz: heard as a soft "tok".
    return TapClip("Click", sampleRate, {0.045, 1500.0, 800.0, 1.0, 1.0, 0.7f});
}

std::shared_ptr<AudioClip> Success(int sampleRate) {
    const double total = 0.6;
    const auto count = static_cast<std::size_t>(total * sampleRate);
    std::vector<double> mix(count, 0.0);

    struct Partial {
        double ratio, amplitude, decay;
    };
    // A bell-like spectrum: the fundamental rings longest, a soft octave and
    // a slightly stretched twelfth add shimmer, a sub-octave adds warmth.
    const Partial partials[] = {{1.0, 1.0, 0.30},
                                {2.0, 0.30, 0.14},
                                {3.02, 0.12, 0.07},
                                {0.5, 0.12, 0.35},
                                {1.004, 0.35, 0.30}};
    const double notes[] = {1046.50, 1318.51, 1567.98};
    const double onsets[] = {0.0, 0.09, 0.18};
    const double gains[] = {0.8, 0.9, 1.0};

    // Each partial is a decaying sine: the sine turns by a fixed rotation and
    // the decay shrinks by a fixed factor from one sample to the next, so the
    // loop needs no sin or exp per sample (the chime is made as a scene is
    // built, and a player waits for it). In double the rounding drifts by
    // far less than one step of a 16-bit sample over the clip.
    const auto attack = static_cast<std::size_t>(0.004 * sampleRate) + 1;
    for (int n = 0; n < 3; ++n) {
        const auto first = static_cast<std::size_t>(onsets[n] * sampleRate);
        for (const Partial& p : partials) {
            const double step = kTau * notes[n] * p.ratio / sampleRate;
            const double turnCos = std::cos(step), turnSin = std::sin(step);
            const double shrink = std::exp(-1.0 / (p.decay * sampleRate));
            double sine = 0.0, cosine = 1.0;
            double level = gains[n] * p.amplitude;
            for (std::size_t i = first; i < count; ++i) {
                double value = level * sine;
                if (i - first < attack)
                    value *= Ramp(static_cast<double>(i - first) / sampleRate, 0.004);
                mix[i] += value;
                const double nextSine = sine * turnCos + cosine * turnSin;
                cosine = cosine * turnCos - sine * turnSin;
                sine = nextSine;
                level *= shrink;
            }
        }
    }
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        samples[i] = static_cast<float>(mix[i] * Tail(t, total, 0.08));
    }
    Normalize(samples, 0.75f);
    return AudioClip::Create("Success", std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> Locked(int sampleRate) {
    const double total = 0.16;
    const auto count = static_cast<std::size_t>(total * sampleRate);
    std::vector<float> samples(count);
    // Each knock: a low tone with a little of its octave, gone in 40 ms.
    struct Knock {
        double start, frequency;
    };
    const Knock knocks[] = {{0.0, 220.0}, {0.085, 185.0}};
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double value = 0.0;
        for (const Knock& k : knocks) {
            const double local = t - k.start;
            if (local < 0.0) continue;
            const double envelope = Ramp(local, 0.002) * std::exp(-local / 0.018);
            value += envelope * (std::sin(kTau * k.frequency * local) +
                                 0.3 * std::sin(kTau * 2.0 * k.frequency * local));
        }
        samples[i] = static_cast<float>(value * Tail(t, total, 0.01));
    }
    Normalize(samples, 0.6f);
    return AudioClip::Create("Locked", std::move(samples), sampleRate);
}

} // namespace engine::ClipSynth
