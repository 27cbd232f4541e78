#include "engine/core/runtime.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/type_name.h"

namespace engine {

namespace {

Runtime* g_current = nullptr;

std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

std::vector<std::function<void()>>& TeardownHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

void RunResetHooks() {
    for (auto& hook : ResetHooks())
        hook();
}

// Waits resume no earlier than the frame after the one they began in. Seconds
// are compared with a little slack so that six frames of 1/60 s make 0.1 s.
constexpr double kTimeSlack = 1e-6;

// The root and its descendants; with activeOnly, a descendant whose own flag
// is off is left out with its subtree (its state did not change).
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out, bool activeOnly) {
    out.push_back(&root);
    for (const auto& child : root.children())
        if (!activeOnly || child->activeSelf()) CollectSubtree(*child, out, activeOnly);
}

} // namespace

Runtime::Runtime() {
    if (g_current) throw InvalidOperationError();
    g_current = this;
    RunResetHooks();
}

Runtime::~Runtime() {
    // Tear the scene down the way a quit does: every object is disabled and
    // destroyed, survivors included.
    while (!_roots.empty())
        DestroyObjectNow(*_roots.back());
    for (auto& r : _routines)
        if (r->handle) r->handle.destroy();
    _routines.clear();
    for (auto& hook : TeardownHooks())
        Guarded("teardown", hook);
    RunResetHooks();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!g_current) throw InvalidOperationError();
    return *g_current;
}

bool Runtime::HasCurrent() {
    return g_current != nullptr;
}

void Runtime::AddResetHook(std::function<void()> hook) {
    ResetHooks().push_back(std::move(hook));
}

void Runtime::AddTeardownHook(std::function<void()> hook) {
    TeardownHooks().push_back(std::move(hook));
}

std::string Runtime::Describe(const Component& component) {
    return fmt::format("{} on '{}'", ReadableTypeName(typeid(component)),
                       component.sceneObject().Path());
}

namespace {
// Runs a callback, writing what escapes it to the error log after `where()`,
// which is only worked out when something did escape.
template <class Call, class Where>
void RunLogged(Call&& call, Where&& where) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("{}: {}", where(), e.what()));
    } catch (...) {
        Log::Error(fmt::format("{}: unknown exception", where()));
    }
}

// GuardedHook for the runtime's own calls of the hooks, with the call
// inline: every component's Update runs through it every frame, and a
// level's set-up enables hundreds of components.
template <class Call>
void RunHook(const char* hook, const Component& component, Call&& call) {
    RunLogged(call, [&] { return fmt::format("{} of {}", hook, Runtime::Describe(component)); });
}

// A list the runtime keeps only for its room, borrowed whole and empty for
// one call (a hook the call runs may borrow it again, and then gets a fresh
// one) and given back, the larger room kept: a level's set-up makes,
// activates and brings back 61 pieces one at a time.
template <class List>
class BorrowedRoom {
public:
    explicit BorrowedRoom(List& room) : _room(room) {
        _list.swap(room);
        _list.clear();
    }
    ~BorrowedRoom() {
        _list.clear();
        if (_room.capacity() < _list.capacity()) _room.swap(_list);
    }
    BorrowedRoom(const BorrowedRoom&) = delete;
    BorrowedRoom& operator=(const BorrowedRoom&) = delete;

    List& operator*() { return _list; }
    List* operator->() { return &_list; }

private:
    List& _room;
    List _list;
};
} // namespace

void Runtime::GuardedHook(const char* hook, const Component& component,
                          const std::function<void()>& call) {
    RunHook(hook, component, call);
}

void Runtime::Guarded(const char* where, const std::function<void()>& call) {
    RunLogged(call, [where] { return std::string(where); });
}

// ---- the frame --------------------------------------------------------------

void Runtime::RunFrame(float deltaSeconds) {
    // 1. Time.
    _deltaTime = deltaSeconds;
    _time += deltaSeconds;
    ++_frameCount;
    _inFrame = true;
    struct FrameEnd {
        bool& inFrame;
        ~FrameEnd() { inFrame = false; }
    } frameEnd{_inFrame};

    // 2. Input.
    if (_inputStep) Guarded("input", _inputStep);

    // 3. Start, for components enabled since the last frame. The queue is
    //    taken whole (a Start may enable more) and its room given back, so a
    //    level's set-up, which queues every piece, does not grow it anew.
    std::vector<Component*> starting;
    starting.swap(_startQueue);
    for (Component* c : starting) {
        if (!c || c->IsDestroyed()) continue;
        c->_startQueued = false;
        if (c->_started || !c->_enableCalled) continue;
        c->_started = true;
        RunHook("Start", *c, [c] { c->Start(); });
    }
    starting.clear();
    if (_startQueue.empty()) _startQueue.swap(starting);

    // 4. Update, in creation order. Components made during the pass wait
    //    for their Start next frame.
    for (std::size_t i = 0, n = _components.size(); i < n; ++i) {
        Component* c = _components[i];
        if (c && c->_started && c->_enableCalled) RunHook("Update", *c, [c] { c->Update(); });
    }

    // 5. Routines and delayed calls.
    ResumeReadyRoutines(false);
    RunDueCalls();

    // 6. LateUpdate.
    for (std::size_t i = 0, n = _components.size(); i < n; ++i) {
        Component* c = _components[i];
        if (c && c->_started && c->_enableCalled)
            RunHook("LateUpdate", *c, [c] { c->LateUpdate(); });
    }

    // 7. Draw; not a frame at whose end the scene is replaced: its picture
    //    would stand for one frame, and the first frame of a start would
    //    show the bare start scene before the game.
    if (!_sceneRequested) {
        _drawStep->Run([](const std::function<void()>& step) { Guarded("draw", step); });
        _sceneDrawn = true;
    }

    // 8. End of frame.
    ResumeReadyRoutines(true);

    // 9. Destruction, scene load, end-of-frame hooks.
    RunDestroyQueue();
    if (_sceneRequested) {
        _sceneRequested = false;
        LoadSceneNow(_requestedScene);
    }
    if (_endOfFrameStep) Guarded("end of frame", _endOfFrameStep);
    _endOfFrameHooks->Run([](const std::function<void()>& hook) { Guarded("end of frame", hook); });
    Compact();
}

// ---- scenes -------------------------------------------------------------------

void Runtime::LoadScene(const std::string& name) {
    _requestedScene = name;
    _sceneRequested = true;
}

void Runtime::LoadSceneNow(const std::string& name) {
    const SceneRegistry::Builder* builder = SceneRegistry::Find(name);
    if (!builder) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded: no scene has that name", name));
        return;
    }
    std::vector<SceneObject*> leaving;
    for (const auto& root : _roots)
        if (!root->survivesSceneLoad()) leaving.push_back(root.get());
    for (SceneObject* o : leaving)
        DestroyObjectNow(*o);
    _activeScene = name;
    _sceneDrawn = false;
    BuildScope scope;
    Guarded("scene builder", *builder);
}

// ---- creation and activation --------------------------------------------------

void Runtime::Register(Component& component) {
    component._slot = _components.size();
    _components.push_back(&component);
}

void Runtime::AddRoot(std::unique_ptr<SceneObject> object) {
    _roots.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Runtime::Detach(SceneObject& object) {
    // From the back: what is detached is mostly what was made last (a
    // piece made as a root and seated on its tile at once), while the roots
    // before it can be a level's worth of pieces still shrinking away.
    auto& siblings = object.Siblings();
    for (auto it = siblings.end(); it != siblings.begin();) {
        --it;
        if (it->get() == &object) {
            std::unique_ptr<SceneObject> owned = std::move(*it);
            siblings.erase(it);
            return owned;
        }
    }
    throw InvalidOperationError();
}

void Runtime::EndBuild() {
    if (--_buildDepth > 0) return;
    // The list is taken whole (a creation step may build again) and its room
    // given back after: a level's set-up builds its pieces one at a time.
    std::vector<SceneObject*> built;
    built.swap(_pendingCreation);
    RunCreation(built);
    built.clear();
    if (_pendingCreation.empty()) _pendingCreation.swap(built);
}

void Runtime::RunCreation(const std::vector<SceneObject*>& objects) {
    // Objects may be destroyed by an earlier object's creation step, so each
    // is looked up through a handle.
    BorrowedRoom refs(_creationRefs);
    BorrowedRoom compRefs(_creationComponentRefs);
    refs->assign(objects.begin(), objects.end());
    for (auto& ref : *refs)
        if (ref) ref->_pendingCreation = false;
    for (auto& ref : *refs) {
        if (!ref || !ref->activeInHierarchy()) continue;
        compRefs->clear();
        for (const auto& c : ref->_components)
            compRefs->emplace_back(c.get());
        for (auto& c : *compRefs) {
            if (!c || c->_awoken) continue;
            AwakeComponent(*c);
            if (c && c->_enabled && ref && ref->activeInHierarchy()) EnableComponent(*c);
        }
    }
}

void Runtime::AwakeComponent(Component& component) {
    if (component._awoken) return;
    component._awoken = true;
    RunHook("Awake", component, [&component] { component.Awake(); });
}

void Runtime::EnableComponent(Component& component) {
    if (component._enableCalled || component.IsDestroyed()) return;
    component._enableCalled = true;
    if (!component._started && !component._startQueued) {
        component._startQueued = true;
        _startQueue.push_back(&component);
    }
    RunHook("OnEnable", component, [&component] { component.OnEnable(); });
}

void Runtime::DisableComponent(Component& component) {
    if (!component._enableCalled) return;
    component._enableCalled = false;
    RunHook("OnDisable", component, [&component] { component.OnDisable(); });
}

void Runtime::OnActiveChanged(SceneObject& object, bool active) {
    BorrowedRoom objects(_activeObjects);
    CollectSubtree(object, *objects, true);
    ChangeActive(*objects, active);
}

void Runtime::ChangeActive(const std::vector<SceneObject*>& objects, bool active) {
    BorrowedRoom components(_activeComponents);
    for (SceneObject* o : objects) {
        if (o->_pendingCreation) continue; // its builder has not finished yet
        for (const auto& c : o->_components)
            components->emplace_back(c.get());
    }
    for (auto& c : *components) {
        if (!c) continue;
        if (active) {
            if (!c->sceneObject().activeInHierarchy()) continue;
            AwakeComponent(*c);
            if (c && c->_enabled && c->sceneObject().activeInHierarchy()) EnableComponent(*c);
        } else {
            // A deactivated object's routines end for good.
            StopRoutines(*c);
            DisableComponent(*c);
        }
    }
}

// ---- parking ------------------------------------------------------------------

void Runtime::Park(SceneObject& object) {
    if (object.IsDestroyed()) return;
    // Parking ends a piece's hide, in the frame that used to destroy it: it
    // costs no more than the destruction did.
    object.SetParent(nullptr, false);
    object.SetActive(false);
    BorrowedRoom objects(_activeObjects);
    CollectSubtree(object, *objects, false);
    for (SceneObject* o : *objects) {
        for (const auto& c : o->_components) {
            ForgetComponent(*c);
            // Out of the start queue too: it queues again when it comes back.
            c->_startQueued = false;
            c->RenewLife();
        }
        o->RenewLife();
    }
}

void Runtime::Unpark(SceneObject& object) {
    if (object.IsDestroyed()) return;
    // One walk of the tree serves both steps: activation passes over what
    // stays inactive below (an object whose own flag is off).
    BorrowedRoom objects(_activeObjects);
    CollectSubtree(object, *objects, false);
    {
        BorrowedRoom components(_unparked);
        for (SceneObject* o : *objects)
            for (const auto& c : o->_components)
                components->push_back(c.get());
        // Their old places keep their creation order.
        std::sort(components->begin(), components->end(),
                  [](const Component* a, const Component* b) { return a->_slot < b->_slot; });
        for (Component* c : *components)
            Register(*c);
    }
    if (!object._activeSelf) {
        const bool was = object.activeInHierarchy();
        object._activeSelf = true;
        object.RefreshActiveInHierarchy();
        if (!was && object.activeInHierarchy()) ChangeActive(*objects, true);
    }
}

// ---- destruction --------------------------------------------------------------

void Runtime::Destroy(Object& target, float delay) {
    if (delay > 0.f) {
        _delayedDestroys.push_back({std::make_unique<Ref<Object>>(&target), _time + delay});
        return;
    }
    _destroyQueue.emplace_back(&target);
}

void Runtime::DestroyImmediate(Object& target) {
    if (auto* object = dynamic_cast<SceneObject*>(&target))
        DestroyObjectNow(*object);
    else if (auto* component = dynamic_cast<Component*>(&target))
        DestroyComponentNow(*component);
}

void Runtime::RunDestroyQueue() {
    for (auto it = _delayedDestroys.begin(); it != _delayedDestroys.end();) {
        if (!*it->target) {
            it = _delayedDestroys.erase(it);
        } else if (_time + kTimeSlack >= it->due) {
            _destroyQueue.push_back(*it->target);
            it = _delayedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may queue more; those go in this same pass.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
        Ref<Object> target = _destroyQueue[i];
        if (target) DestroyImmediate(*target);
    }
    _destroyQueue.clear();
}

void Runtime::ForgetComponent(Component& component) {
    StopRoutines(component);
    std::erase_if(_calls, [&](const DelayedCall& c) { return c.owner == &component; });
    // The component knows its place in the list, so forgetting it is no
    // search: tearing down a scene is linear in its components, not
    // quadratic.
    if (component._slot < _components.size() && _components[component._slot] == &component) {
        _components[component._slot] = nullptr;
        ++_deadComponents;
    }
    if (component._startQueued)
        for (auto& slot : _startQueue)
            if (slot == &component) slot = nullptr;
}

void Runtime::DestroyObjectNow(SceneObject& object) {
    if (object.IsDestroyed()) return;
    std::vector<SceneObject*> objects;
    CollectSubtree(object, objects, false);
    std::vector<Ref<SceneObject>> refs(objects.begin(), objects.end());
    for (auto& o : refs) {
        if (!o) continue;
        std::vector<Ref<Component>> components;
        for (const auto& c : o->_components)
            components.emplace_back(c.get());
        for (auto& c : components)
            if (c) DisableComponent(*c);
    }
    for (auto& o : refs) {
        if (!o) continue;
        std::vector<Ref<Component>> components;
        for (const auto& c : o->_components)
            components.emplace_back(c.get());
        for (auto& c : components) {
            if (!c) continue;
            ForgetComponent(*c);
            if (c->_awoken) RunHook("OnDestroy", *c, [&c] { c->OnDestroy(); });
            if (c) c->MarkDestroyed();
        }
        if (o) o->MarkDestroyed();
    }
    // The handles read null from here on; now free the tree.
    std::unique_ptr<SceneObject> owned = Detach(object);
    owned.reset();
}

void Runtime::DestroyComponentNow(Component& component) {
    if (component.IsDestroyed()) return;
    Ref<Component> ref(&component);
    DisableComponent(component);
    ForgetComponent(component);
    if (ref && component._awoken)
        RunHook("OnDestroy", component, [&component] { component.OnDestroy(); });
    if (!ref) return;
    component.MarkDestroyed();
    auto& list = component.sceneObject()._components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &component) {
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            break;
        }
}

// ---- routines and delayed calls -------------------------------------------------

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (owner.IsDestroyed() || !owner.sceneObject().activeInHierarchy()) {
        handle.destroy();
        Log::Error(fmt::format("Routine couldn't be started because the object '{}' is inactive",
                               owner.sceneObject().name()));
        return {};
    }
    // A touch starts a routine for every piece it turns over: the entries of
    // finished routines are used again rather than allocated afresh.
    std::unique_ptr<RunningRoutine> fresh;
    if (_spareRoutines.empty()) {
        fresh = std::make_unique<RunningRoutine>();
    } else {
        fresh = std::move(_spareRoutines.back());
        _spareRoutines.pop_back();
    }
    *fresh = RunningRoutine{handle, &owner, ++_nextRoutineId};
    _routines.push_back(std::move(fresh));
    ++owner._routineCount;
    RunningRoutine& entry = *_routines.back();
    RoutineHandle result{entry.id};
    StepRoutine(entry);
    return result;
}

void Runtime::StepRoutine(RunningRoutine& r) {
    r.running = true;
    bool done = true;
    try {
        done = ResumeRoutine(r.handle);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Routine: {}", e.what()));
    } catch (...) {
        Log::Error("Routine: unknown exception");
    }
    r.running = false;
    if (done || r.stopped) {
        EndRoutine(r);
    }
}

void Runtime::ResumeReadyRoutines(bool endOfFrame) {
    for (std::size_t i = 0, n = _routines.size(); i < n; ++i) {
        RunningRoutine& r = *_routines[i];
        if (!r.handle || r.stopped || r.running) continue;
        auto& p = InnermostRoutine(r.handle).promise();
        bool ready = false;
        if (endOfFrame) {
            ready = p.wait == WaitKind::EndOfFrame && p.waitFrame <= _frameCount;
        } else if (p.waitFrame < _frameCount) {
            switch (p.wait) {
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::Seconds:
                ready = _time + kTimeSlack >= p.resumeTime;
                break;
            case WaitKind::Until: {
                bool holds = false;
                bool failed = false;
                try {
                    holds = p.until();
                } catch (const std::exception& e) {
                    Log::Error(fmt::format("Routine condition: {}", e.what()));
                    failed = true;
                }
                if (failed) {
                    EndRoutine(r);
                    continue;
                }
                ready = holds;
                break;
            }
            default:
                break;
            }
        }
        // The condition may have stopped this very routine.
        if (ready && r.handle && !r.stopped) StepRoutine(r);
    }
}

void Runtime::StopRoutine(Component& owner, RoutineHandle handle) {
    for (auto& r : _routines) {
        if (r->id != handle.id || r->owner != &owner || !r->handle) continue;
        if (r->running) {
            r->stopped = true;
        } else {
            EndRoutine(*r);
        }
    }
}

void Runtime::EndRoutine(RunningRoutine& r) {
    if (!r.handle) return;
    r.handle.destroy();
    r.handle = nullptr;
    --r.owner->_routineCount;
}

void Runtime::StopRoutines(const Component& owner) {
    // Most components run no routine; they need no look through the list.
    if (owner._routineCount == 0) return;
    // The list holds every component's routines (a level's worth of pieces
    // shrinking and growing): the look ends at the owner's last one.
    int left = owner._routineCount;
    for (auto& r : _routines) {
        if (r->owner != &owner || !r->handle) continue;
        if (r->running) {
            r->stopped = true;
        } else {
            EndRoutine(*r);
        }
        if (--left == 0) return;
    }
}

std::size_t Runtime::RunningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(),
                      [](const auto& r) { return r->handle && !r->stopped; }));
}

void Runtime::RunDueCalls() {
    // Calls made by calls wait for their own time; they are not in this pass.
    std::vector<DelayedCall> due;
    for (auto it = _calls.begin(); it != _calls.end();) {
        if (it->frame < _frameCount && _time + kTimeSlack >= it->due) {
            due.push_back(std::move(*it));
            it = _calls.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& call : due)
        Guarded("delayed call", call.call);
}

void Runtime::Compact() {
    // A burst of routines (a screen of buttons animating in) leaves no more
    // spare entries than a few frames of play use again.
    constexpr std::size_t kMostSpareRoutines = 256;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        std::unique_ptr<RunningRoutine>& r = _routines[i];
        if (r->handle || r->running) {
            if (kept != i) _routines[kept] = std::move(r);
            ++kept;
        } else if (_spareRoutines.size() < kMostSpareRoutines) {
            _spareRoutines.push_back(std::move(r));
        }
    }
    _routines.resize(kept);
    std::erase(_startQueue, nullptr);
    if (_deadComponents > 64 && _deadComponents * 2 > _components.size()) {
        std::erase(_components, nullptr);
        for (std::size_t i = 0; i < _components.size(); ++i)
            _components[i]->_slot = i;
        _deadComponents = 0;
    }
}

} // namespace engine
