// support/singleton.h: Singleton<T>, the base of the components of which one
// copy lives for the whole run (the managers and the shared panels). The
// first copy registers as Instance at its creation, survives scene loads and
// runs OnInit; a later copy removes its whole scene object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/runtime.h"

template <class T>
class Singleton : public engine::Component {
public:
    // The registered copy, or null before one registers (or once it is gone).
    static T* Instance() {
        EnsureReset();
        return _instance.Get();
    }

protected:
    void Awake() override { Register(); }
    virtual void OnInit() {}

    virtual void Register() {
        EnsureReset();
        T* self = static_cast<T*>(this);
        if (!_instance) {
            _instance = self;
            engine::SceneObject* root = &sceneObject();
            while (root->parent())
                root = root->parent();
            root->DontDestroyOnLoad();
            OnInit();
        } else if (_instance.Get() != self) {
            engine::Destroy(sceneObject());
        }
    }

private:
    static void EnsureReset() {
        static engine::ResetHook reset([] { _instance.Reset(); });
    }
    static inline engine::Ref<T> _instance;
};
