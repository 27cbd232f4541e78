// tests/engine/lifecycle_probe.h: Probe, a component that writes every hook
// it gets to one list, as "tag.Hook", for tests of the order of hooks.
#pragma once

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/runtime.h"

namespace lifecycle_probe {

inline std::vector<std::string> g_events;

class Probe : public engine::Component {
public:
    std::string tag;
    bool throwInUpdate = false;

protected:
    void Awake() override { g_events.push_back(tag + ".Awake"); }
    void OnEnable() override { g_events.push_back(tag + ".OnEnable"); }
    void Start() override { g_events.push_back(tag + ".Start"); }
    void Update() override {
        g_events.push_back(tag + ".Update");
        if (throwInUpdate) throw engine::InvalidOperationError();
    }
    void LateUpdate() override { g_events.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag + ".OnDestroy"); }
};

template <class P = Probe>
P& MakeProbe(const std::string& tag, engine::SceneObject* parent = nullptr) {
    auto& o = engine::SceneObject::Create(tag, parent);
    auto& p = o.AddComponent<P>();
    p.tag = tag;
    return p;
}

} // namespace lifecycle_probe
