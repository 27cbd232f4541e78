// engine/audio/clip_synth.h: the game's sounds, synthesized at start-up so the
// game ships no audio files. Each call makes the same samples every time.
#pragma once

#include "engine/audio/audio_clip.h"

#include <memory>

namespace engine::ClipSynth {

// "Click": a soft wooden tap, about 45 ms: a short pitch-dropping tone with a
// rounded attack and a fast decay, so rapid touches never sound harsh.
std::shared_ptr<AudioClip> Click(int sampleRate = AudioClip::kDefaultSampleRate);

// "Success": three rising bell notes (C6, E6, G6) that ring into each other,
// 0.6 s in all, fading to silence at the end.
std::shared_ptr<AudioClip> Success(int sampleRate = AudioClip::kDefaultSampleRate);

// "Locked": two quick low knocks (220 Hz, then 185 Hz), 0.16 s in all: the
// sound of a door that does not open.
std::shared_ptr<AudioClip> Locked(int sampleRate = AudioClip::kDefaultSampleRate);

} // namespace engine::ClipSynth
