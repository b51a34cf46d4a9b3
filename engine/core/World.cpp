/*
 * Keeps game objects, scenes, behaviours and timed work in one function-local state and moves them
 * through their life. A behaviour is registered when it is awoken, queued for Start when enabled,
 * and then called by the frame phases while it stays runnable. Callbacks may create, disable or
 * destroy things in the middle of a walk, so lists are copied or walked by index, and many steps
 * test liveness again. ScheduleDestroy only queues a request; FlushDestroyed carries it out and
 * then closes the gaps left in the behaviour list.
 */
#include "engine/core/World.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Reflection.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace bm {
namespace {

// An entry may outlast its object, so the anchor's object pointer is tested before use. The due
// time is on the Time::time scale.
struct PendingDestroy {
    std::shared_ptr<ObjectAnchor> anchor;
    double dueTime;
};

// The host pointer may be stale by the due time: test the anchor's object before following it.
struct PendingInvoke {
    Behaviour* host;
    std::shared_ptr<ObjectAnchor> anchor;
    std::string method;
    double dueTime;
};

struct WorldState {
    // Owns the objects. The raw pointer is the key, so a pointer that may be stale can be looked
    // up here without being followed.
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects;
    std::unordered_map<uint64_t, GameObject*> byId;
    std::vector<std::unique_ptr<Scene>> scenes; // load order; [0] is the persistent scene
    Scene* active = nullptr;
    int nextSceneHandle = 1;
    // Slots keep their position during a frame: unregistering writes null, and only FlushDestroyed
    // and Reset shrink the list. The phase loops depend on this.
    std::vector<Behaviour*> behaviours; // registered (awoken) behaviours; null entries are holes
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::vector<PendingDestroy> destroyQueue;
    std::vector<PendingInvoke> invokes;
    bool inCallback = false;
};

WorldState& S() {
    static WorldState s;
    return s;
}

// A copy of a list taken at the start of a visit, so the visit is not upset when its callback
// changes the list. The copies of nested visits share one stack whose storage is reused, so a
// visit does not allocate once the stack has grown: each copy is pushed on top and popped
// when its visit ends.
template <typename T> class VisitSnapshot {
public:
    // `items` holds pointers, plain or owning.
    template <typename Range> VisitSnapshot(std::vector<T>& stack, const Range& items) : stack_(stack), first_(stack.size()) {
        // to_address turns both a plain pointer and a unique_ptr into a plain pointer, so one
        // constructor serves scenes, roots and children.
        for (const auto& item : items) stack_.push_back(std::to_address(item));
        count_ = stack_.size() - first_;
    }
    // Cuts the stack back to where this copy began, so snapshots on one stack must end in reverse
    // order of creation. With 3 entries below and 2 copied, first_ is 3 and the size goes from 5
    // back to 3.
    ~VisitSnapshot() { stack_.resize(first_); }
    VisitSnapshot(const VisitSnapshot&) = delete;
    VisitSnapshot& operator=(const VisitSnapshot&) = delete;
    size_t size() const { return count_; }
    // Goes through the vector on each read, because a nested visit may grow the stack and move its
    // storage; a kept pointer or iterator would dangle.
    T operator[](size_t i) const { return stack_[first_ + i]; }

private:
    std::vector<T>& stack_;
    size_t first_;
    size_t count_;
};

struct VisitStacks {
    std::vector<Scene*> scenes;
    std::vector<GameObject*> roots;
    std::vector<Transform*> children;
};

VisitStacks& Visits() {
    static VisitStacks v;
    return v;
}

// Logs a std::exception and carries on, so one failing callback does not stop the phase for the
// others. Anything thrown that does not derive from std::exception passes through. The log line
// reads the behaviour and its game object, so both must still exist when f throws.
template <typename F> void Guard(Behaviour* b, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("{} of {} on \"{}\" threw: {}", what, b->TypeName(), b->gameObject()->name, e.what());
    }
}

} // namespace

struct World::Impl {
    // Must run before any other scene is added, since the persistent scene is recognised by being
    // first in the list. Its handle is 0; other scenes count from 1.
    static Scene* EnsurePersistent() {
        auto& s = S();
        if (s.scenes.empty()) s.scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", 0));
        return s.scenes.front().get();
    }

    static void Register(Behaviour* b) {
        auto& s = S();
        if (b->registered_) return;
        b->registered_ = true;
        // The remembered slot lets Unregister clear the entry without a search.
        b->listIndex_ = s.behaviours.size();
        s.behaviours.push_back(b);
    }

    static void Unregister(Behaviour* b) {
        auto& s = S();
        if (!b->registered_) return;
        if (b->listIndex_ < s.behaviours.size() && s.behaviours[b->listIndex_] == b) s.behaviours[b->listIndex_] = nullptr;
        b->registered_ = false;
    }

    static bool Alive(Object* o) { return o && !o->IsDestroying(); }

    // Started, enabled, active and not being destroyed: gets FixedUpdate, Update and LateUpdate.
    static bool Runnable(Behaviour* b) {
        // The null test comes first because the list passed in by the phases contains holes.
        return b && b->started_ && !b->IsDestroying() && !b->gameObject()->IsDestroying() && b->isActiveAndEnabled();
    }

    // Awake (once) and OnEnable for a behaviour whose object is active in the hierarchy.
    static void BringToLife(Behaviour* b) {
        if (!Alive(b)) return;
        if (!b->gameObject()->activeInHierarchy()) return;
        if (!b->awoken_) {
            // Set before the call, so that code inside Awake which activates or enables this
            // behaviour again cannot cause a second Awake.
            b->awoken_ = true;
            Register(b);
            Guard(b, "Awake", [&] { b->Awake(); });
        }
        // Awake may have scheduled its own destruction or switched its object off; in either case
        // OnEnable must not follow.
        if (!Alive(b) || !b->gameObject()->activeInHierarchy()) return;
        if (b->enabled_ && !b->enabledCalled_) {
            b->enabledCalled_ = true;
            Guard(b, "OnEnable", [&] { b->OnEnable(); });
            // A behaviour enabled, disabled and enabled again before its first Start is queued
            // twice; RunStarts skips the second entry.
            if (!b->started_) S().pendingStart.emplace_back(b);
        }
    }

    // Does nothing unless OnEnable was called, which keeps the two callbacks paired. The flag is
    // cleared first so a nested disable cannot repeat OnDisable.
    static void Disable(Behaviour* b) {
        if (!b->enabledCalled_) return;
        b->enabledCalled_ = false;
        Guard(b, "OnDisable", [&] { b->OnDisable(); });
    }

    // Returns a separate list, so a callback that adds components does not disturb the caller's
    // loop.
    static std::vector<Behaviour*> BehavioursOf(GameObject* go) {
        std::vector<Behaviour*> out;
        for (const auto& c : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
        return out;
    }

    // The root and the objects below it whose activeSelf holds along the path from the root.
    static void VisitSelfActive(GameObject* root, const std::function<void(GameObject*)>& fn) {
        fn(root);
        std::vector<Transform*> kids = root->transform()->children();
        // Tests activeSelf rather than activeInHierarchy, because after a parent is switched off
        // the latter is false for the whole tree. A child with its own flag off was inactive
        // before and after the change, so it and its subtree are left out.
        for (Transform* t : kids)
            if (t->gameObject()->activeSelf()) VisitSelfActive(t->gameObject(), fn);
    }


    static void ResumeRoutine(const std::shared_ptr<RoutineState>& st) {
        // A body that is already executing must not be resumed again, which the running flag
        // prevents. The wait is reset to None, a state StepRoutines never treats as ready, before
        // the body continues.
        if (st->done || st->running) return;
        st->wait = RoutineWait::None;
        st->running = true;
        st->handle.resume();
        st->running = false;
        // A stop requested from within the body is carried out here, once it has suspended,
        // because a coroutine frame cannot be destroyed while it executes.
        if (st->done || st->stopRequested) FinishRoutine(st);
    }

    // Frees the coroutine frame, marks the state done and stops a child still in progress. Only a
    // routine that ran to its end resumes its waiting parent at once. After a stopped child, the
    // parent stays in its Child wait and the next StepRoutines pass resumes it, since that child
    // is done as well.
    static void FinishRoutine(const std::shared_ptr<RoutineState>& st) {
        if (st->handle) {
            st->handle.destroy();
            st->handle = nullptr;
        }
        bool normal = st->done && !st->stopRequested;
        st->done = true;
        if (st->child && !st->child->done) World::StopRoutine(st->child);
        st->child.reset();
        if (!normal) return;
        if (auto parent = st->parent.lock()) {
            if (parent->wait == RoutineWait::Child && parent->child == st && !parent->done) {
                parent->child.reset();
                ResumeRoutine(parent);
            }
        }
    }

    // The anchor is tested before the host pointer is followed, as the host may already be freed.
    static bool HostAlive(const RoutineState& st) { return st.hostAnchor && st.hostAnchor->object && !st.host->IsDestroying(); }

    static void StepRoutines(bool endOfFrame) {
        auto& s = S();
        // Routines started during this pass lie beyond the count and wait for the next pass;
        // StartRoutine has already run them to their first suspension.
        size_t count = s.routines.size();
        for (size_t i = 0; i < count && i < s.routines.size(); ++i) {
            // A copy of the shared pointer, not a reference: resuming a body may start routines
            // and so reallocate the list.
            std::shared_ptr<RoutineState> st = s.routines[i];
            if (st->done || st->running) continue;
            if (!HostAlive(*st)) {
                World::StopRoutine(st);
                continue;
            }
            // A wait recorded in frame 10 can end in frame 11 at the earliest, even with a delay
            // of zero.
            bool later = Time::frameCount > st->waitFrame;
            bool ready = false;
            switch (st->wait) {
            case RoutineWait::NextFrame: ready = !endOfFrame && later; break;
            case RoutineWait::Seconds: ready = !endOfFrame && later && Time::time >= st->resumeAt; break;
            case RoutineWait::Realtime: ready = !endOfFrame && later && Time::unscaledTime >= st->resumeAt; break;
            case RoutineWait::Until:
                if (!endOfFrame && later) {
                    try {
                        ready = st->condition();
                    } catch (const std::exception& e) {
                        Log::Error("Routine wait condition threw: {}", e.what());
                        World::StopRoutine(st);
                        continue;
                    }
                }
                break;
            case RoutineWait::EndOfFrame: ready = endOfFrame; break;
            // Has no frame or phase condition, so both the normal and the end-of-frame pass can
            // continue a parent whose child is done.
            case RoutineWait::Child: ready = st->child && st->child->done; break;
            case RoutineWait::None: break;
            }
            if (ready) {
                st->child.reset();
                ResumeRoutine(st);
            }
        }
        // Finished routines are removed only after the loop, so indexes stay valid while it runs.
        std::erase_if(s.routines, [](const std::shared_ptr<RoutineState>& r) { return r->done; });
    }


    // Routines and invokes are cancelled after the callbacks, which also catches those started
    // from OnDisable or OnDestroy. The component is freed by the final erase, so the caller must
    // not use it afterwards.
    static void DestroyComponent(Component* c, bool callbacks) {
        GameObject* go = c->gameObject();
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            if (callbacks) {
                Disable(b);
                if (b->awoken_) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
            }
            World::StopRoutinesOf(b);
            World::CancelInvokes(b);
            Unregister(b);
        }
        auto& comps = go->components_;
        // Searched for only now, because the callbacks may have changed the component list.
        auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
        if (it != comps.end()) comps.erase(it);
    }

    static void DestroyGameObjectTree(GameObject* go, bool callbacks) {
        auto& s = S();
        go->destroying_ = true;
        // Children first are detached in order; callbacks run parent first.
        if (callbacks) {
            // All behaviours of the object get OnDisable before the first one gets OnDestroy.
            // OnDestroy is reserved for those that had Awake.
            for (Behaviour* b : BehavioursOf(go)) {
                Disable(b);
            }
            for (Behaviour* b : BehavioursOf(go))
                if (b->awoken_) Guard(b, "OnDestroy", [&] { b->OnDestroy(); });
        }
        // Collected afresh, so behaviours added by the callbacks above are cleaned up too.
        for (Behaviour* b : BehavioursOf(go)) {
            World::StopRoutinesOf(b);
            World::CancelInvokes(b);
            Unregister(b);
            b->destroying_ = true;
        }
        // A copy is needed because each child removes itself from this list as it is destroyed.
        std::vector<Transform*> kids = go->transform()->children();
        for (Transform* k : kids) DestroyGameObjectTree(k->gameObject(), callbacks);

        Transform* t = go->transform();
        if (t->parent_) {
            auto& sib = t->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
            t->parent_ = nullptr;
        } else if (go->scene_) {
            auto& roots = go->scene_->roots_;
            roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
        }
        t->children_.clear();
        // Components go before the object, last added first.
        while (!go->components_.empty()) go->components_.pop_back();
        go->transform_ = nullptr;
        // The id must be read before the next line, which frees the object.
        s.byId.erase(go->GetInstanceID());
        s.objects.erase(go);
    }

};

using Impl = World::Impl;

// Routines and queues are emptied before the objects go, so the tree destruction finds nothing
// left to stop or cancel. A routine that is executing keeps its frame.
void World::Reset() {
    auto& s = S();
    // A suspended frame holds its own state through its promise: destroy the frames.
    for (auto& r : s.routines)
        if (r->handle && !r->running) {
            r->handle.destroy();
            r->handle = nullptr;
            r->done = true;
        }
    s.routines.clear();
    s.destroyQueue.clear();
    s.invokes.clear();
    s.pendingStart.clear();
    for (auto& sc : s.scenes) {
        std::vector<GameObject*> roots = sc->roots_;
        for (GameObject* r : roots) Impl::DestroyGameObjectTree(r, false);
    }
    s.objects.clear();
    s.byId.clear();
    s.behaviours.clear();
    s.scenes.clear();
    s.active = nullptr;
    s.nextSceneHandle = 1;
    Time::Reset();
}

Scene* World::CreateScene(const std::string& name) {
    auto& s = S();
    Impl::EnsurePersistent();
    s.scenes.push_back(std::make_unique<Scene>(name, s.nextSceneHandle++));
    Scene* sc = s.scenes.back().get();
    // The first scene created becomes the active one; later scenes need SetActiveScene.
    if (!s.active) s.active = sc;
    return sc;
}

// Does not return null: CreateScene makes the new scene active when there was none.
Scene* World::ActiveScene() {
    auto& s = S();
    if (!s.active) CreateScene("Untitled");
    return s.active;
}

void World::SetActiveScene(Scene* scene) {
    if (scene) S().active = scene;
}

Scene* World::PersistentScene() { return Impl::EnsurePersistent(); }

std::vector<Scene*> World::Scenes() {
    std::vector<Scene*> out;
    Impl::EnsurePersistent();
    for (auto& sc : S().scenes) out.push_back(sc.get());
    return out;
}

// With equal names the earliest loaded scene wins.
Scene* World::FindScene(const std::string& name) {
    for (auto& sc : S().scenes)
        if (sc->name() == name) return sc.get();
    return nullptr;
}

// The persistent scene and null are ignored. Roots are copied first, and each is looked up again
// because a callback of an earlier root may have destroyed it.
void World::UnloadScene(Scene* scene) {
    auto& s = S();
    if (!scene || scene == Impl::EnsurePersistent()) return;
    std::vector<GameObject*> roots = scene->roots_;
    for (GameObject* r : roots)
        if (s.objects.count(r)) Impl::DestroyGameObjectTree(r, true);
    scene->loaded_ = false;
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [scene](const auto& p) { return p.get() == scene; });
    // Holds the scene object until the function returns, after it has left the list.
    std::unique_ptr<Scene> keep;
    if (it != s.scenes.end()) {
        keep = std::move(*it);
        s.scenes.erase(it);
    }
    // A size above 1 means a scene besides the persistent one remains, and the last loaded takes
    // over. Otherwise active becomes null and ActiveScene creates a scene on demand.
    if (s.active == scene) s.active = s.scenes.size() > 1 ? s.scenes.back().get() : nullptr;
}

// Only roots can be moved, since a child belongs to its parent's scene.
void World::MoveToScene(GameObject* root, Scene* scene) {
    if (!root || !scene || root->transform()->parent()) return;
    Scene* old = root->scene_;
    if (old == scene) return;
    if (old) std::erase(old->roots_, root);
    scene->roots_.push_back(root);
    VisitSubtree(root, true, [scene](GameObject* go) { go->scene_ = scene; });
}

void World::RunFixedSteps(const std::function<void()>& afterEachStep) {
    auto& s = S();
    // Catches up in whole steps; the small tolerance keeps rounding from delaying a step that is
    // due. With a step of 0.02, fixedTime 0.10 and time 0.15, it runs for 0.12 and 0.14 and stops
    // because 0.16 is too late.
    while (Time::fixedTime + Time::fixedDeltaTime <= Time::time + 1e-9) {
        Time::fixedTime += Time::fixedDeltaTime;
        float saved = Time::deltaTime;
        // FixedUpdate and afterEachStep both read the step length as deltaTime; the frame's own
        // value is put back after each step.
        Time::deltaTime = Time::fixedDeltaTime;
        Time::inFixedStep = true;
        size_t n = s.behaviours.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = s.behaviours[i];
            if (Impl::Runnable(b)) Guard(b, "FixedUpdate", [&] { b->FixedUpdate(); });
        }
        if (afterEachStep) afterEachStep();
        Time::inFixedStep = false;
        Time::deltaTime = saved;
    }
}

void World::RunStarts() {
    auto& s = S();
    std::vector<Ref<Behaviour>> pending;
    // The queue is emptied before any Start runs, so behaviours enabled from a Start are handled
    // by the next call.
    pending.swap(s.pendingStart);
    for (auto& r : pending) {
        Behaviour* b = r.Get();
        if (!b || b->IsDestroying() || b->started_) continue;
        if (!b->isActiveAndEnabled()) continue; // OnEnable will queue it again
        b->started_ = true;
        Guard(b, "Start", [&] { b->Start(); });
    }
}

// Runs after RunStarts, so a behaviour gets its first Update in the frame of its Start. One awoken
// during this loop is not yet started and is passed over.
void World::RunUpdates() {
    auto& s = S();
    size_t n = s.behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = s.behaviours[i];
        if (Impl::Runnable(b)) Guard(b, "Update", [&] { b->Update(); });
    }
}

void World::RunRoutines() {
    auto& s = S();
    // Invokes first, in due order.
    std::vector<PendingInvoke> due;
    // Due entries leave the list before any of them runs, in the order they were added. A method
    // can therefore add invokes freely; even one with no delay waits for the next call.
    for (auto it = s.invokes.begin(); it != s.invokes.end();) {
        if (Time::time >= it->dueTime) {
            due.push_back(*it);
            it = s.invokes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& inv : due) {
        if (!inv.anchor->object || inv.host->IsDestroying()) continue;
        // The name is resolved only when the invoke is due, so an unknown method shows up as a log
        // entry at that moment.
        BoundMessage m = TypeRegistry::MessageOf(inv.host, inv.method);
        if (!m) {
            Log::Error("Invoke: {} has no method {}", inv.host->TypeName(), inv.method);
            continue;
        }
        Guard(inv.host, "Invoke", [&] { m.Invoke({}); });
    }
    Impl::StepRoutines(false);
}

void World::RunLateUpdates() {
    auto& s = S();
    size_t n = s.behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = s.behaviours[i];
        if (Impl::Runnable(b)) Guard(b, "LateUpdate", [&] { b->LateUpdate(); });
    }
}

void World::RunEndOfFrame() { Impl::StepRoutines(true); }

void World::FlushDestroyed() {
    auto& s = S();
    // Destroys scheduled while flushing (from OnDestroy) run in the same flush.
    for (int guard = 0; guard < 16 && !s.destroyQueue.empty(); ++guard) {
        std::vector<PendingDestroy> now, later;
        for (auto& p : s.destroyQueue) (Time::time + 1e-9 >= p.dueTime ? now : later).push_back(p);
        // Stored before anything is destroyed, so that requests made by OnDestroy are appended to
        // the live queue and seen in the next round.
        s.destroyQueue = std::move(later);
        if (now.empty()) break;
        for (auto& p : now)
            if (p.anchor->object) DestroyNow(p.anchor->object);
    }
    // Closes the holes and renumbers, as Unregister relies on the stored index. A list of A, null,
    // B becomes A, B, and the index of B changes from 2 to 1.
    std::erase(s.behaviours, nullptr);
    for (size_t i = 0; i < s.behaviours.size(); ++i) s.behaviours[i]->listIndex_ = i;
}

// Calls parents before children. The children are copied after fn has run, so those that fn adds
// to the object are visited too. Without includeInactive, an inactive object hides its whole
// subtree.
void World::VisitSubtree(GameObject* root, bool includeInactive, const std::function<void(GameObject*)>& fn) {
    if (!root || root->IsDestroying()) return;
    if (!includeInactive && !root->activeInHierarchy()) return;
    fn(root);
    if (!root->transform()) return;
    VisitSnapshot<Transform*> kids(Visits().children, root->transform()->children());
    for (size_t i = 0; i < kids.size(); ++i) VisitSubtree(kids[i]->gameObject(), includeInactive, fn);
}

void World::VisitAll(bool includeInactive, const std::function<void(GameObject*)>& fn) {
    Impl::EnsurePersistent();
    VisitSnapshot<Scene*> scenes(Visits().scenes, S().scenes);
    for (size_t i = 0; i < scenes.size(); ++i) {
        VisitSnapshot<GameObject*> roots(Visits().roots, scenes[i]->roots_);
        for (size_t r = 0; r < roots.size(); ++r) VisitSubtree(roots[r], includeInactive, fn);
    }
}

size_t World::ObjectCount() { return S().objects.size(); }

// Only game objects are entered in this index; the id of a component gives null.
Object* World::FindByInstanceID(uint64_t id) {
    auto& s = S();
    auto it = s.byId.find(id);
    return it == s.byId.end() ? nullptr : it->second;
}

// Creates the object as the last root of the scene, or of the active scene when none is given. The
// transform is placed directly in component slot 0, where ReplaceTransform expects it. With
// constructing set, components added later stay dormant until FinishConstruction.
GameObject* World::NewGameObject(std::string name, Scene* scene, bool constructing) {
    auto& s = S();
    if (!scene) scene = ActiveScene();
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name = std::move(name);
    raw->scene_ = scene;
    raw->constructing_ = constructing;
    s.objects.emplace(raw, std::move(go));
    s.byId[raw->GetInstanceID()] = raw;
    scene->roots_.push_back(raw);
    auto t = std::make_unique<Transform>();
    raw->transform_ = t.get();
    t->gameObject_ = raw;
    raw->components_.push_back(std::move(t));
    return raw;
}

void World::ComponentAdded(Component* c) {
    GameObject* go = c->gameObject();
    if (go->constructing_) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) Impl::BringToLife(b);
}

void World::ActiveChanged(GameObject* go, bool wasActiveInHierarchy) {
    if (go->constructing_) return;
    bool now = go->activeInHierarchy();
    // Switching on a child under an inactive parent changes nothing in the hierarchy, so no
    // callbacks follow.
    if (now == wasActiveInHierarchy) return;
    // Gathered as references before any callback runs, since a callback may destroy objects
    // further down the list.
    std::vector<Ref<GameObject>> affected;
    Impl::VisitSelfActive(go, [&](GameObject* g) { affected.emplace_back(g); });
    for (auto& r : affected) {
        GameObject* g = r.Get();
        if (!g || g->IsDestroying()) continue;
        for (Behaviour* b : Impl::BehavioursOf(g)) {
            if (now) {
                Impl::BringToLife(b);
            } else {
                Impl::Disable(b);
                // Deactivation ends the routines but leaves pending invokes in place.
                StopRoutinesOf(b);
            }
        }
    }
}

// Acts only if the object is active; otherwise the new flag takes effect when ActiveChanged brings
// the object to life. Unlike deactivation, disabling does not stop routines.
void World::EnabledChanged(Behaviour* b) {
    if (!b->gameObject() || b->gameObject()->constructing_ || b->IsDestroying()) return;
    if (!b->gameObject()->activeInHierarchy()) return;
    if (b->enabled_) Impl::BringToLife(b);
    else Impl::Disable(b);
}

void World::FinishConstruction(GameObject* root) {
    std::vector<GameObject*> all;
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        all.push_back(g);
        for (Transform* t : g->transform()->children()) collect(t->gameObject());
    };
    collect(root);
    // Cleared for the whole tree before the first Awake, so a component which an Awake adds to any
    // object of the tree comes to life at once.
    for (GameObject* g : all) g->constructing_ = false;
    std::vector<Ref<GameObject>> refs(all.begin(), all.end());
    for (auto& r : refs) {
        GameObject* g = r.Get();
        if (!g || g->IsDestroying() || !g->activeInHierarchy()) continue;
        for (Behaviour* b : Impl::BehavioursOf(g)) Impl::BringToLife(b);
    }
}

void World::DiscardConstruction(GameObject* root) {
    if (root && S().objects.count(root)) Impl::DestroyGameObjectTree(root, false);
}

void World::ScheduleDestroy(Object* obj, float delaySeconds) {
    auto& s = S();
    if (!obj) return;
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    }
    // Without a delay the object counts as destroying from now on and gets no further updates,
    // though it is freed only in the flush. With a delay it lives on normally until due.
    if (delaySeconds <= 0.0f) obj->destroying_ = true;
    s.destroyQueue.push_back({obj->Anchor(), Time::time + std::max(0.0f, delaySeconds)});
}

void World::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (S().objects.count(go)) Impl::DestroyGameObjectTree(go, true);
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        // A transform is left alone, as its game object cannot do without it.
        if (dynamic_cast<Transform*>(c)) return;
        c->destroying_ = true;
        Impl::DestroyComponent(c, true);
    }
}

// Expects the parent link to be changed already. An object left without a parent goes to the end
// of the root list; one given a parent takes over that parent's scene, together with its subtree.
void World::Reparented(GameObject* go, Scene* oldScene, bool wasRoot) {
    Transform* t = go->transform();
    if (wasRoot && oldScene) std::erase(oldScene->roots_, go);
    if (!t->parent()) {
        Scene* sc = oldScene ? oldScene : ActiveScene();
        sc->roots_.push_back(go);
        return;
    }
    Scene* target = t->parent()->gameObject()->scene_;
    if (target != go->scene_) VisitSubtree(go, true, [target](GameObject* g) { g->scene_ = target; });
}

Transform* World::ReplaceTransform(GameObject* go, std::unique_ptr<Transform> fresh) {
    Transform* old = go->transform_;
    Transform* nt = fresh.get();
    nt->gameObject_ = go;
    nt->localPosition = old->localPosition;
    nt->localRotation = old->localRotation;
    nt->localScale = old->localScale;
    nt->parent_ = old->parent_;
    nt->children_ = old->children_;
    if (nt->parent_)
        for (auto& c : nt->parent_->children_)
            if (c == old) c = nt;
    for (Transform* k : nt->children_) k->parent_ = nt;
    // Frees the old transform, so everything read from it and every link to it must be handled
    // before this line.
    go->components_[0] = std::move(fresh);
    go->transform_ = nt;
    nt->OnAttach();
    return nt;
}

// Runs the body at once, up to its first suspension, so the returned state may already be done. It
// is listed first, so that a StopRoutinesOf called from the body finds it.
std::shared_ptr<RoutineState> World::StartRoutine(Behaviour* host, std::shared_ptr<RoutineState> state) {
    if (!state || !state->handle) return nullptr;
    state->host = host;
    state->hostAnchor = host->Anchor();
    state->started = true;
    S().routines.push_back(state);
    Impl::ResumeRoutine(state);
    return state;
}

void World::StopRoutine(const std::shared_ptr<RoutineState>& st) {
    if (!st || st->done) return;
    st->stopRequested = true;
    if (st->running) return; // finished when its body suspends
    Impl::FinishRoutine(st);
}

// Collects first, because stopping destroys coroutine frames and may run the destructors of their
// locals. A child already stopped along with its parent is ignored by StopRoutine.
void World::StopRoutinesOf(const Behaviour* host) {
    std::vector<std::shared_ptr<RoutineState>> mine;
    for (auto& r : S().routines)
        if (r->host == host && !r->done) mine.push_back(r);
    for (auto& r : mine) StopRoutine(r);
}

void World::AddInvoke(Behaviour* host, std::string method, float delaySeconds) {
    S().invokes.push_back({host, host->Anchor(), std::move(method), Time::time + std::max(0.0f, delaySeconds)});
}

// Compares addresses only and does not follow the host pointer.
void World::CancelInvokes(const Behaviour* host) {
    std::erase_if(S().invokes, [host](const PendingInvoke& p) { return p.host == host; });
}

} // namespace bm
