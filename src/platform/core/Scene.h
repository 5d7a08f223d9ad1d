#pragma once
// A scene owns its game objects and its per-scene systems (its physics world, its nav mesh).
#include <memory>
#include <string>
#include <vector>

class GameObject;
class Scene;

// A per-scene service with hooks at fixed points of the frame. Created on first use through
// Scene::GetSystem<T>() (T is built from Scene&) and destroyed after the scene's objects.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(float /*dt*/) {}  // physics and its contact calls
    virtual void Update(float /*dt*/) {}     // after the components' Update (navigation agents)
    virtual void Animate(float /*dt*/) {}    // after the routines (animators and their events)
    virtual void LateUpdate(float /*dt*/) {}  // after the components' LateUpdate
    virtual void OnSceneUnloading() {}        // before the scene's objects are destroyed
};

class Scene {
public:
    Scene(std::string name, bool localPhysics);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // A scene made with local physics is stepped only by hand (its physics system's Simulate).
    bool localPhysics() const { return localPhysics_; }
    bool isLoaded() const { return loaded_; }

    GameObject& CreateGameObject(std::string name);
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* Find(std::string_view name) const;  // first active object of that name

    template <class T>
    T& GetSystem() {
        const size_t id = SystemId<T>();
        if (id >= systems_.size()) systems_.resize(id + 1);
        if (!systems_[id]) systems_[id] = std::make_unique<T>(*this);
        return static_cast<T&>(*systems_[id]);
    }
    template <class T>
    T* FindSystem() const {
        const size_t id = SystemId<T>();
        return id < systems_.size() ? static_cast<T*>(systems_[id].get()) : nullptr;
    }
    const std::vector<std::unique_ptr<SceneSystem>>& systems() const { return systems_; }

    // Ownership transfer between scenes (re-parenting, DontDestroyOnLoad).
    void Adopt(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Release(GameObject& go);

private:
    friend class GameObject;
    friend class Engine;
    static size_t NextSystemId();
    template <class T>
    static size_t SystemId() {
        static const size_t id = NextSystemId();
        return id;
    }

    std::string name_;
    bool localPhysics_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
};
