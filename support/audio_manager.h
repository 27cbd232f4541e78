// support/audio_manager.h: AudioManager, the player's sound switch, kept in
// the preferences under "IsSoundEnable" (1 while on). It does not mute the
// engine: the boards ask it before every sound.
#pragma once

#include "engine/core/event.h"
#include "support/singleton.h"

class AudioManager : public Singleton<AudioManager> {
public:
    static bool IsSoundEnable();
    // Stores the switch and raises SoundStateChanged when it changes.
    static void SetIsSoundEnable(bool enable);
    static engine::Event<bool>& SoundStateChanged();
};
