#pragma once
// The frame loop and everything process-wide: scenes, components, engine systems.
//
// Frame order: fixed steps of fixedDeltaTime as game time asks (components' FixedUpdate, then each
// scene's systems: physics and contacts, then fixed-update waits) -> Update -> scene systems' Update
// -> routines -> Animate -> LateUpdate -> engine systems' LateUpdate (tweens) -> Render -> end of
// frame (deferred destroys, then a scene whose activation is allowed replaces the active one).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/PhaseList.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"

class Component;
class GameObject;
class ObjectWalk;
class Scene;

// A process-wide service with hooks in the frame (input, tweens, audio, renderer).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void LateUpdate() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void OnSceneUnloaded(Scene&) {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get() { return *CurrentSlot(); }
    static bool Exists() { return CurrentSlot() != nullptr; }

    // One frame of `unscaledDt` real seconds.
    void Step(float unscaledDt);
    // Runs frames of `frameDt` until `seconds` of unscaled time have passed.
    void RunFor(float seconds, float frameDt = 1.f / 60.f);
    void Quit();  // OnApplicationQuit for everyone, then every scene goes
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& r = *s;
        systems_.push_back(std::move(s));
        return r;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Finds the first active, enabled component of type T in the loaded scenes.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !IsDying(c))
                if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || IsActiveAndEnabled(c))) return t;
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (Component* c : components_)
            if (c && !IsDying(c))
                if (auto* t = dynamic_cast<T*>(c); t && (includeInactive || IsActiveAndEnabled(c))) out.push_back(t);
    }

    // Scenes.
    void RegisterScene(const std::string& name, SceneManager::Builder b) { builders_[name] = std::move(b); }
    bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds and activates at once (start-up and tests); asked during a frame, it is deferred to the
    // frame's end and returns nullptr.
    Scene* LoadSceneNow(const std::string& name);
    Scene* activeScene() const { return active_; }
    Scene& persistentScene() { return *persistent_; }
    Scene& CreateScene(const std::string& name, bool localPhysics);
    void UnloadScene(Scene& s);
    std::vector<Scene*> loadedScenes() const;
    Scene* sceneByName(const std::string& name) const;

    // While a scene or prefab is being built, Awake/OnEnable wait until it is complete and wired.
    bool buildingObjects() const { return buildDepth_ > 0; }
    void BeginBuild() { ++buildDepth_; }
    void EndBuild(GameObject& root);
    void EndBuild(Scene& scene);

    size_t componentCount() const { return components_.size(); }
    // Components the next frame calls in each phase (waiting for Start, Update, LateUpdate,
    // FixedUpdate): the enabled ones on active objects whose class has that phase.
    size_t startingCount() const { return starting_.size(); }
    size_t updateCount() const { return updaters_.size(); }
    size_t lateUpdateCount() const { return lateUpdaters_.size(); }
    size_t fixedUpdateCount() const { return fixedUpdaters_.size(); }

    // Deferred destroys (use the free Destroy functions).
    void MarkForDestroy(GameObject* go);
    void MarkForDestroy(Component* c);

private:
    friend class GameObject;
    friend class Component;
    friend class ObjectWalk;
    static bool IsDying(const Component* c);
    static bool IsActiveAndEnabled(const Component* c);
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    // Lists or unlists c to match whether it is enabled on an active object.
    void Relist(Component& c);
    void ListPhases(Component& c, bool listed);
    void CallStart(Component* c);
    std::vector<Ref<GameObject>>& BorrowWalkBuffer();
    void ReturnWalkBuffer(std::vector<Ref<GameObject>>& buffer);
    void DestroyNow(GameObject* go);
    void FlushDestroys();
    void ActivatePending();
    void DestroySceneObjects(Scene& s);
    void Compact();
    void CompactLists();
    void AwakenAll(const ObjectWalk& objs);

    struct Current {
        Engine* engine = nullptr;
    };
    static Engine*& CurrentSlot() { return ProcessState::Part<Current>().engine; }
    std::vector<Component*> components_;
    size_t nullComponents_ = 0;
    uint64_t nextSerial_ = 0;
    PhaseList starting_;
    PhaseList fixedUpdaters_;
    PhaseList updaters_;
    PhaseList lateUpdaters_;
    // ObjectWalk buffers, one per walk in progress; a deque so held ones never move.
    std::deque<std::vector<Ref<GameObject>>> walkBuffers_;
    size_t walksHeld_ = 0;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::string, SceneManager::Builder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* persistent_ = nullptr;
    Scene* active_ = nullptr;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    std::shared_ptr<AsyncOperation> pendingLoad_;
    float fixedAccumulator_ = 0;
    std::vector<Scene*> pendingUnloads_;
    int buildDepth_ = 0;
    bool inStep_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
};
