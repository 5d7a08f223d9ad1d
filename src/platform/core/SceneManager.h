#pragma once
// Scenes by name: registration of builders, loading (single or in the background with held-back
// activation) and the extra scenes made at run time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Scene;

class AsyncOperation {
public:
    // 0 to 0.9 while loading; it stays at 0.9 while activation is held back, then 1 when done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }
    // Called once the new scene is active.
    std::function<void()> completed;

private:
    friend class Engine;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
    int framesLoading_ = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Replaces the active scene at the end of this frame. Unknown names log an error.
    static void LoadScene(const std::string& name);
    // Empty pointer (and an error line) for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    // An extra, empty scene; with localPhysics its physics world is stepped only by hand.
    static Scene& CreateScene(const std::string& name, bool localPhysics = false);
    static void UnloadScene(Scene& scene);
    static std::vector<Scene*> loadedScenes();
    static Scene& persistentScene();
};
