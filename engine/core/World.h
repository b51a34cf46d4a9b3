#pragma once
// World: owns every game object, runs the lifecycle of behaviours, the routine scheduler
// and deferred destruction. The frame loop (Engine::Step) calls its phases in order:
//   RunFixedSteps → RunStarts → RunUpdates → RunRoutines → (engine systems) →
//   RunLateUpdates → (render) → RunEndOfFrame → FlushDestroyed
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bm {

class GameObject;
class Component;
class Behaviour;
class Scene;
class Object;
class Transform;
struct RoutineState;

class World {
public:
    // Destroys every object and scene at once (no callbacks), clears routines and hooks; resets Time.
    static void Reset();

    // --- scenes -------------------------------------------------------------------------------
    static Scene* CreateScene(const std::string& name);
    static Scene* ActiveScene();
    static void SetActiveScene(Scene* scene);
    // The scene of objects kept across loads ("DontDestroyOnLoad").
    static Scene* PersistentScene();
    // Loaded scenes in load order; the persistent scene first.
    static std::vector<Scene*> Scenes();
    static Scene* FindScene(const std::string& name);
    // Destroys every root of the scene (with OnDisable/OnDestroy) and forgets the scene.
    static void UnloadScene(Scene* scene);
    static void MoveToScene(GameObject* root, Scene* scene);

    // --- frame phases -------------------------------------------------------------------------
    static void RunFixedSteps(const std::function<void()>& afterEachStep);
    static void RunStarts();
    static void RunUpdates();
    static void RunRoutines();
    static void RunLateUpdates();
    static void RunEndOfFrame();
    static void FlushDestroyed();

    // --- traversal ------------------------------------------------------------------------------
    static void VisitAll(bool includeInactive, const std::function<void(GameObject*)>& fn);
    static void VisitSubtree(GameObject* root, bool includeInactive, const std::function<void(GameObject*)>& fn);
    static size_t ObjectCount();
    static Object* FindByInstanceID(uint64_t id);

    // --- used by GameObject, Behaviour, loaders -------------------------------------------------
    static GameObject* NewGameObject(std::string name, Scene* scene, bool constructing);
    static void ComponentAdded(Component* c);
    static void ActiveChanged(GameObject* go, bool wasActiveInHierarchy);
    static void EnabledChanged(Behaviour* b);
    // Brings an object tree built with constructing=true to life: Awake/OnEnable in hierarchy order.
    static void FinishConstruction(GameObject* root);
    // Frees an object tree built with constructing=true without any callbacks (failed loads).
    static void DiscardConstruction(GameObject* root);
    static void ScheduleDestroy(Object* obj, float delaySeconds);
    static void DestroyNow(Object* obj);
    static void Reparented(GameObject* go, Scene* oldScene, bool wasRoot);
    // Swaps the transform of an object under construction for one of a derived type (same values).
    static Transform* ReplaceTransform(GameObject* go, std::unique_ptr<Transform> fresh);

    static std::shared_ptr<RoutineState> StartRoutine(Behaviour* host, std::shared_ptr<RoutineState> state);
    static void StopRoutine(const std::shared_ptr<RoutineState>& state);
    static void StopRoutinesOf(const Behaviour* host);
    static void AddInvoke(Behaviour* host, std::string method, float delaySeconds);
    static void CancelInvokes(const Behaviour* host);

    struct Impl;
};

} // namespace bm
