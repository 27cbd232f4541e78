/*
 * Keeps a list of named states and plays one at a time, found by the hash of its name. Play
 * rewinds to time 0 and poses the object at once; Update then advances the time each frame and
 * poses it again.
 */
#include "engine/ui/animator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"

namespace engine {

int Animator::StringToHash(const std::string& name) {
    // FNV-1a: stable across runs and platforms.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Hashes with the top bit set come out negative, which is harmless as they are only compared
    // for equality.
    return static_cast<int>(h);
}

void Animator::AddState(const std::string& name, float length, Pose pose) {
    // The floor on the length keeps Update from dividing by zero.
    _states.push_back({name, StringToHash(name), std::max(length, 0.0001f), std::move(pose)});
}

const Animator::State* Animator::Find(int hash) const {
    for (const auto& s : _states)
        if (s.hash == hash) return &s;
    return nullptr;
}

bool Animator::HasState(int hash) const {
    return Find(hash) != nullptr;
}

void Animator::Play(int hash) {
    if (!Find(hash)) return; // an unknown state plays nothing
    _current = hash;
    _normalizedTime = 0.f;
    _playFrame = Runtime::Current().FrameCount();
    ApplyPose();
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    const State* s = Find(_current);
    return {_current, _normalizedTime, s ? s->length : 0.f};
}

void Animator::Update() {
    // With a length of 0.5 s, a delta of 0.1 s and speed 1, the normalized time grows by 0.2.
    const State* s = Find(_current);
    if (!s) return;
    // The frame that started the state shows its first pose.
    if (Runtime::Current().FrameCount() != _playFrame)
        _normalizedTime += Runtime::Current().DeltaTime() * _speed / s->length;
    ApplyPose();
}

void Animator::ApplyPose() {
    const State* s = Find(_current);
    if (s && s->pose) s->pose(sceneObject(), std::min(_normalizedTime, 1.f));
}

void Animator::Dump(nlohmann::json& entry) const {
    const State* s = Find(_current);
    entry["animator"] = {{"state", s ? s->name : std::string()}, {"time", _normalizedTime}};
}

} // namespace engine
