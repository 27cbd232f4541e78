#include "engine/audio/clip_synth.h"
#include "engine/core/errors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

float Peak(std::span<const float> s, std::size_t from, std::size_t to) {
    float peak = 0.f;
    for (std::size_t i = from; i < to && i < s.size(); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

} // namespace

TEST(ClipSynth, ClipsAreDeterministicBoundedAndEndInSilence) {
    struct Case {
        std::shared_ptr<AudioClip> (*make)(int);
        const char* name;
        float minLength, maxLength;
    } cases[] = {{&ClipSynth::Click, "Click", 0.02f, 0.06f},
                 {&ClipSynth::Success, "Success", 0.5f, 0.7f}};
    for (const Case& c : cases) {
        auto a = c.make(AudioClip::kDefaultSampleRate);
        auto b = c.make(AudioClip::kDefaultSampleRate);
        EXPECT_EQ(a->Name(), c.name);
        EXPECT_EQ(a->SampleRate(), 44100);
        EXPECT_EQ(a->Channels(), 1);
        EXPECT_GE(a->Length(), c.minLength) << c.name;
        EXPECT_LE(a->Length(), c.maxLength) << c.name;
        EXPECT_TRUE(std::equal(a->Samples().begin(), a->Samples().end(), b->Samples().begin(),
                               b->Samples().end()))
            << c.name << " is the same on every call";
        std::span<const float> s = a->Samples();
        for (float v : s)
            ASSERT_TRUE(std::isfinite(v) && v >= -1.f && v <= 1.f) << c.name;
        EXPECT_GT(Peak(s, 0, s.size()), 0.5f) << c.name << " is audible";
        // No step at either end: the first and last samples are near zero.
        EXPECT_LT(std::fabs(s.front()), 0.01f) << c.name;
        EXPECT_LT(std::fabs(s.back()), 0.01f) << c.name;
    }
}

TEST(ClipSynth, ClickDecaysFastAndChimeRingsThreeNotes) {
    auto click = ClipSynth::Click();
    std::span<const float> s = click->Samples();
    const std::size_t ms = 44;
    EXPECT_GT(Peak(s, 0, 10 * ms), 4.f * Peak(s, 25 * ms, s.size())) << "a tick, not a tone";

    auto chime = ClipSynth::Success();
    std::span<const float> c = chime->Samples();
    // Each later note raises the level right after its onset (0.09 s, 0.18 s).
    for (double onset : {0.09, 0.18}) {
        auto at = static_cast<std::size_t>(onset * 44100);
        EXPECT_GT(Peak(c, at + 2 * ms, at + 20 * ms), Peak(c, at - 20 * ms, at - 2 * ms) * 1.05f)
            << onset;
    }
}

TEST(ClipSynth, ClickIsSoftNotHarsh) {
    // Nearly all of the tap's energy lies below 4 kHz: it is heard as a soft
    // "tok", with no hiss or snap on top.
    auto click = ClipSynth::Click();
    std::span<const float> s = click->Samples();
    double low = 0.0, high = 0.0;
    for (int f = 50; f < 22050; f += 50) {
        double re = 0.0, im = 0.0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            double a = 2.0 * 3.141592653589793 * f * static_cast<double>(i) / 44100.0;
            re += s[i] * std::cos(a);
            im -= s[i] * std::sin(a);
        }
        (f < 4000 ? low : high) += re * re + im * im;
    }
    EXPECT_GT(low / (low + high), 0.9);
}

TEST(AudioClip, ConvertsToInt16AndRejectsBadRates) {
    auto clip = AudioClip::Create("t", {0.f, 1.f, -1.f, 2.f, 0.5f}, 8000);
    EXPECT_FLOAT_EQ(clip->Length(), 5.f / 8000.f);
    EXPECT_EQ(clip->Int16Samples(), (std::vector<std::int16_t>{0, 32767, -32767, 32767, 16384}));
    EXPECT_THROW(AudioClip::Create("t", {}, 0), InvalidArgumentError);
}

TEST(ClipSynth, ChimeFollowsItsDecayingSinesToTheEnd) {
    // The chime is made by turning each sine and shrinking each decay step by
    // step; evaluated directly at points spread over the clip (the rounding
    // of the steps adds up towards the end), it is the same sound.
    const int rate = AudioClip::kDefaultSampleRate;
    auto chime = ClipSynth::Success(rate);
    std::span<const float> s = chime->Samples();
    const double tau = 6.283185307179586;
    const double ratios[] = {1.0, 2.0, 3.02, 0.5, 1.004},
                 amplitudes[] = {1.0, 0.30, 0.12, 0.12, 0.35},
                 decays[] = {0.30, 0.14, 0.07, 0.35, 0.30};
    const double notes[] = {1046.50, 1318.51, 1567.98}, onsets[] = {0.0, 0.09, 0.18},
                 gains[] = {0.8, 0.9, 1.0};
    auto direct = [&](std::size_t i) {
        double value = 0.0;
        for (int n = 0; n < 3; ++n) {
            const auto first = static_cast<std::size_t>(onsets[n] * rate);
            if (i < first) continue;
            const double t = static_cast<double>(i - first) / rate;
            const double attack = t >= 0.004 ? 1.0 : 0.5 - 0.5 * std::cos(tau * 0.5 * t / 0.004);
            for (int p = 0; p < 5; ++p)
                value +=
                    gains[n] * amplitudes[p] *
                    std::sin(tau * notes[n] * ratios[p] * static_cast<double>(i - first) / rate) *
                    std::exp(-t / decays[p]) * attack;
        }
        const double left = 0.6 - static_cast<double>(i) / rate;
        return value * (left >= 0.08 ? 1.0 : 0.5 - 0.5 * std::cos(tau * 0.5 * left / 0.08));
    };
    // The clip is scaled to its peak: find the scale from a loud sample.
    const std::size_t loud = 4000;
    const double scale = s[loud] / direct(loud);
    for (std::size_t i = 0; i < s.size(); i += 97)
        ASSERT_NEAR(s[i], direct(i) * scale, 2e-6) << i;
}
