// engine/core/runtime.h: Runtime, the frame loop and everything it keeps: the
// scene's root objects, the components in creation order, the running
// routines, delayed calls, the destroy queue and scene loading. One frame:
//   1 time advances   2 input is taken   3 Start   4 Update
//   5 routines resume and due delayed calls run   6 LateUpdate   7 draw (not
//     in a frame that ends in a scene change)
//   8 end-of-frame routines   9 destroyed objects go, a requested scene
//     loads, the end-of-frame step saves and the end-of-frame hooks run.
// Whatever escapes one callback is written to the error log and the frame
// goes on. One runtime is current at a time; tests make their own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/frame_hook.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace engine {

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // Plays one frame of `deltaSeconds`.
    void RunFrame(float deltaSeconds);

    double Time() const { return _time; }
    float DeltaTime() const { return _deltaTime; }
    long long FrameCount() const { return _frameCount; }
    // Whether a frame is being played (between its time step and its end).
    bool InFrame() const { return _inFrame; }

    // Scenes. A load requested during a frame happens at its end; an unknown
    // name is an error in the log and the current scene stays.
    void LoadScene(const std::string& name);
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return _activeScene; }
    // Whether a frame of the current scene has been drawn yet: whatever
    // appears before then stands as it will stay, with no motion into place,
    // so the scene's first picture is already its settled one.
    bool SceneDrawn() const { return _sceneDrawn; }

    const SceneObjectList& roots() const { return _roots; }
    // Every component in creation order, destroyed ones skipped.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : _components)
            if (c && (includeInactive || c->sceneObject().activeInHierarchy()))
                if (auto* t = ComponentCast<T>(c)) out.push_back(t);
        return out;
    }

    // Destroys at the end of this frame (or `delay` seconds later).
    void Destroy(Object& target, float delay = 0.f);
    // Destroys at once; for use outside frame callbacks and by the runtime.
    void DestroyImmediate(Object& target);

    // Parking keeps an object for another use instead of destroying it (a
    // board's pieces, from one level to the next). Park takes it out of play
    // as destruction would, but keeps its memory and its state: it becomes
    // an inactive root (its local placement now read in the world), its
    // routines and delayed calls end, its components leave every scene
    // query, and every handle to it or to anything in it reads null. Unpark
    // brings it back, active, as if just made: its components come after
    // every existing one in the creation order (in their own order), as a
    // new object's do. What the object's own fields hold is its owner's to
    // reset.
    void Park(SceneObject& object);
    void Unpark(SceneObject& object);

    // Work for the services, for the runtime's life: the input step (2) and
    // the end-of-frame step (9, before the hooks, so the frame's saves are
    // on their way before a backend ends the frame).
    void SetInputStep(std::function<void()> step) { _inputStep = std::move(step); }
    void SetEndOfFrameStep(std::function<void()> step) { _endOfFrameStep = std::move(step); }
    // Work for the backends, for as long as the hold they get back lasts:
    // the one draw step (7; setting another takes the last one out) and the
    // end-of-frame hooks (9, in the order they were added).
    FrameHook SetDrawStep(std::function<void()> step) {
        return _drawStep->Replace(std::move(step));
    }
    FrameHook AddEndOfFrameHook(std::function<void()> hook) {
        return _endOfFrameHooks->Add(std::move(hook));
    }
    std::size_t EndOfFrameHookCount() const { return _endOfFrameHooks->Count(); }
    bool HasDrawStep() const { return _drawStep->Count() > 0; }

    // Statics of the game and engine register a reset here; every runtime
    // runs them when it starts and when it ends, so each test starts clean.
    static void AddResetHook(std::function<void()> hook);
    // Runs when a runtime ends, after its objects are gone: services that
    // hold the run's state (the preferences) close there.
    static void AddTeardownHook(std::function<void()> hook);

    // Runs a callback of game code, writing what escapes it to the error log.
    static void Guarded(const char* where, const std::function<void()>& call);
    // The same for a hook of a component; the error line names the hook, the
    // component's type and its object: "Update of GameBoard on 'Board': ...".
    static void GuardedHook(const char* hook, const Component& component,
                            const std::function<void()>& call);
    static std::string Describe(const Component& component);

    std::size_t RunningRoutineCount() const;

private:
    struct RunningRoutine {
        Routine::Handle handle;
        Component* owner;
        unsigned long long id;
        bool running = false;
        bool stopped = false;
    };
    struct DelayedCall {
        Component* owner;
        std::function<void()> call;
        double due;
        long long frame;
    };
    struct DelayedDestroy {
        std::unique_ptr<Ref<Object>> target;
        double due;
    };

    // Building: objects made inside a builder get their creation steps when
    // the outermost builder is done.
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    void RunCreation(const std::vector<SceneObject*>& objects);

    void Register(Component& component);
    void AddRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void OnActiveChanged(SceneObject& object, bool active);
    // The hooks of an activation or deactivation, for the objects it reached.
    void ChangeActive(const std::vector<SceneObject*>& objects, bool active);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void AwakeComponent(Component& component);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void ForgetComponent(Component& component);

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StepRoutine(RunningRoutine& routine);
    void EndRoutine(RunningRoutine& routine);
    void ResumeReadyRoutines(bool endOfFrame);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopRoutines(const Component& owner);
    void RunDueCalls();
    void RunDestroyQueue();
    void Compact();

    double _time = 0.0;
    float _deltaTime = 0.f;
    long long _frameCount = 0;
    bool _inFrame = false;
    std::string _activeScene;
    std::string _requestedScene;
    bool _sceneRequested = false;

    SceneObjectList _roots;
    std::vector<Component*> _components;
    std::vector<Component*> _startQueue;
    std::vector<std::unique_ptr<RunningRoutine>> _routines;
    std::vector<std::unique_ptr<RunningRoutine>> _spareRoutines; // finished, kept for reuse
    std::vector<DelayedCall> _calls;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<SceneObject*> _pendingCreation;
    // Room only, borrowed by the calls of a level's set-up (BorrowedRoom).
    std::vector<Ref<SceneObject>> _creationRefs;        // RunCreation
    std::vector<Ref<Component>> _creationComponentRefs; // RunCreation
    std::vector<SceneObject*> _activeObjects;           // OnActiveChanged, Park, Unpark
    std::vector<Ref<Component>> _activeComponents;      // ChangeActive
    std::vector<Component*> _unparked;                  // Unpark
    int _buildDepth = 0;
    unsigned long long _nextRoutineId = 0;
    std::size_t _deadComponents = 0;

    std::function<void()> _inputStep;
    std::function<void()> _endOfFrameStep;
    std::shared_ptr<HookList> _drawStep = std::make_shared<HookList>();
    bool _sceneDrawn = false;
    std::shared_ptr<HookList> _endOfFrameHooks = std::make_shared<HookList>();

    friend class SceneObject;
    friend class Component;
    friend class BuildScope;
};

// Marks a builder: a scene function or a template factory. Objects it makes
// get their creation steps when the outermost scope closes, in the order
// they were made.
class BuildScope {
public:
    BuildScope() { Runtime::Current().BeginBuild(); }
    ~BuildScope() { Runtime::Current().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

// The frame's clock, as game code reads it.
struct Time {
    static float DeltaTime() { return Runtime::Current().DeltaTime(); }
    static float Now() { return static_cast<float>(Runtime::Current().Time()); }
    static long long FrameCount() { return Runtime::Current().FrameCount(); }
};

inline void Destroy(Object& target, float delay = 0.f) {
    Runtime::Current().Destroy(target, delay);
}
inline void DestroyImmediate(Object& target) {
    Runtime::Current().DestroyImmediate(target);
}

// Registers a reset of a static at program start:
//   static engine::ResetHook reset([] { instance = nullptr; });
struct ResetHook {
    explicit ResetHook(std::function<void()> hook) { Runtime::AddResetHook(std::move(hook)); }
};
struct TeardownHook {
    explicit TeardownHook(std::function<void()> hook) { Runtime::AddTeardownHook(std::move(hook)); }
};

} // namespace engine
