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

// "Press": a button's answer, the flip's tap made lighter: the same falling
// "tok" an octave-ish higher and half as long (about 30 ms), so a menu
// sounds of a piece with the board without competing with it.
std::shared_ptr<AudioClip> Press(int sampleRate = AudioClip::kDefaultSampleRate);

// "Tap": a touch that moves nothing (an empty tile, a piece the hint does
// not allow): the flip's tap muffled and lower, about 60 ms, heard as a soft
// "dup" that says the touch arrived without sounding like a move.
std::shared_ptr<AudioClip> Tap(int sampleRate = AudioClip::kDefaultSampleRate);

// "Music": a quiet loop of 16 s that joins seamlessly at its end: a warm pad
// of two slow chords under a few bell notes of the same family as "Success",
// on a pentatonic scale so no two notes clash. Made at 22050 Hz: it is soft
// and low, and half the samples cost half the making.
std::shared_ptr<AudioClip> Music(int sampleRate = 22050);

} // namespace engine::ClipSynth
