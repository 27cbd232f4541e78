// support/audio_manager.h: AudioManager, the player's sound switch, kept in
// the preferences under "IsSoundEnable" (1 while on). It does not mute the
// engine: the boards ask it before every sound. The one copy that lives for
// the run also gives every button its press sound (while sound is on) and
// plays the music loop while the music switch (PlayerSettings) is on.
#pragma once

#include <memory>

#include "engine/core/event.h"
#include "support/singleton.h"

namespace engine {
class AudioClip;
class SceneObject;
} // namespace engine

class AudioManager : public Singleton<AudioManager> {
public:
    static bool IsSoundEnable();
    // Stores the switch and raises SoundStateChanged when it changes.
    static void SetIsSoundEnable(bool enable);
    static engine::Event<bool>& SoundStateChanged();

    // How loud the music loop plays: quiet, under the touches.
    static constexpr float kMusicVolume = 0.22f;
    static constexpr float kPressVolume = 0.3f;

protected:
    void OnInit() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnControlPressed(engine::SceneObject& control);
    void BeginMusic();
    // Starts or stops the loop to match the music switch.
    void RefreshMusic();

    std::shared_ptr<engine::AudioClip> _pressClip;
    std::shared_ptr<engine::AudioClip> _musicClip; // made the first time it plays
    bool _musicDue = false;
};
