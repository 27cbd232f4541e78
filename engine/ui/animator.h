// engine/ui/animator.h: Animator, named animation states on one layer. Each
// state has a length in seconds and a pose function that sets the object's
// look (scale, alpha...) for a normalized time from 0 to 1. Playing a state
// starts it at time 0; the normalized time then grows by the frame's delta x
// speed / length and keeps growing past 1 (the pose holds its end).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
public:
    using Pose = std::function<void(SceneObject& object, float normalizedTime)>;

    struct StateInfo {
        int shortNameHash = 0;
        float normalizedTime = 0.f;
        float length = 0.f;
        bool IsName(const std::string& name) const { return shortNameHash == StringToHash(name); }
    };

    static int StringToHash(const std::string& name);

    void AddState(const std::string& name, float length, Pose pose);
    bool HasState(int hash) const;
    void Play(int hash);
    void Play(const std::string& name) { Play(StringToHash(name)); }
    StateInfo GetCurrentAnimatorStateInfo(int layer) const;

    float speed() const { return _speed; }
    void SetSpeed(float s) { _speed = s; }

    void Dump(nlohmann::json& entry) const override;

protected:
    void Update() override;

private:
    struct State {
        std::string name;
        int hash;
        float length;
        Pose pose;
    };
    const State* Find(int hash) const;
    void ApplyPose();

    std::vector<State> _states;
    int _current = 0;
    float _normalizedTime = 0.f;
    long long _playFrame = -1;
    float _speed = 1.f;
};

} // namespace engine
