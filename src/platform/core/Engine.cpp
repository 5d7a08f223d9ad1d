#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    fixedDeltaTime_ = 0.02f;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

Engine::Engine() {
    assert(!current_ && "one engine at a time");
    current_ = this;
    Time::Reset();
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", false));
    persistent_ = scenes_.back().get();
}

Engine::~Engine() {
    if (!quitting_) Quit();
    // Engine systems go last-added first (the renderer before the window it draws into).
    while (!systems_.empty()) systems_.pop_back();
    RoutineScheduler::Shutdown();
    Time::Reset();
    current_ = nullptr;
}

bool Engine::IsDying(const Component* c) { return c->isDestroying() || c->gameObject().isDestroying(); }
bool Engine::IsActiveAndEnabled(const Component* c) { return c->isActiveAndEnabled(); }

void Engine::RegisterComponent(Component* c) {
    c->engineIndex_ = static_cast<int>(components_.size());
    components_.push_back(c);
}

void Engine::UnregisterComponent(Component* c) {
    if (c->engineIndex_ < 0) return;
    components_[static_cast<size_t>(c->engineIndex_)] = nullptr;
    c->engineIndex_ = -1;
    ++nullComponents_;
}

void Engine::Compact() {
    if (nullComponents_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        Component* c = components_[r];
        if (!c) continue;
        c->engineIndex_ = static_cast<int>(w);
        components_[w++] = c;
    }
    components_.resize(w);
    nullComponents_ = 0;
}

void Engine::Step(float dt) {
    if (dt < 0) dt = 0;
    if (dt > 0.25f) dt = 0.25f;  // a stall must not turn into a burst of physics steps
    Time::unscaledDeltaTime_ = dt;
    Time::deltaTime_ = dt * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    Time::unscaledTime_ += dt;
    ++Time::frameCount_;
    inStep_ = true;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();

    // Fixed steps.
    fixedAccumulator_ += Time::deltaTime_;
    const float fixed = Time::fixedDeltaTime_;
    int steps = 0;
    while (fixedAccumulator_ >= fixed - 1e-6f && steps < 8) {
        fixedAccumulator_ -= fixed;
        ++steps;
        Time::inFixedStep_ = true;
        for (size_t i = 0, n = components_.size(); i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
        }
        for (size_t i = 0; i < scenes_.size(); ++i) {
            Scene& s = *scenes_[i];
            if (s.localPhysics_) continue;
            for (size_t k = 0; k < s.systems_.size(); ++k)
                if (s.systems_[k]) s.systems_[k]->FixedStep(fixed);
        }
        RoutineScheduler::ResumeFixed();
        Time::inFixedStep_ = false;
    }
    if (steps == 8) fixedAccumulator_ = 0;

    // Start, then Update.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && !c->started_ && c->isActiveAndEnabled() && !IsDying(c)) {
            c->started_ = true;
            c->Start();
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
    const float d = Time::deltaTime_;
    for (size_t i = 0; i < scenes_.size(); ++i)
        for (size_t k = 0; k < scenes_[i]->systems_.size(); ++k)
            if (auto& sys = scenes_[i]->systems_[k]) sys->Update(d);

    RoutineScheduler::ResumeFrame();

    for (size_t i = 0; i < scenes_.size(); ++i)
        for (size_t k = 0; k < scenes_[i]->systems_.size(); ++k)
            if (auto& sys = scenes_[i]->systems_[k]) sys->Animate(d);

    for (size_t i = 0, m = components_.size(); i < m; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
    for (size_t i = 0; i < scenes_.size(); ++i)
        for (size_t k = 0; k < scenes_[i]->systems_.size(); ++k)
            if (auto& sys = scenes_[i]->systems_[k]) sys->LateUpdate(d);

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();

    FlushDestroys();
    inStep_ = false;
    // Scene changes asked for during the frame happen here, when no loop holds a scene.
    std::vector<Scene*> unloads;
    unloads.swap(pendingUnloads_);
    for (Scene* sc : unloads)
        for (auto& owned : scenes_)
            if (owned.get() == sc) {
                UnloadScene(*sc);
                break;
            }
    ActivatePending();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
    Compact();
}

void Engine::RunFor(float seconds, float frameDt) {
    const double end = Time::unscaledTime() + seconds - 1e-6;
    while (Time::unscaledTime() < end && !quitRequested_) Step(frameDt);
}

void Engine::MarkForDestroy(GameObject* go) {
    // The whole subtree reads as dying from now on.
    std::vector<Transform*> stack{&go->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().destroying_ = true;
        for (Transform* c : t->children()) stack.push_back(c);
    }
    pendingObjects_.push_back(go);
}

void Engine::MarkForDestroy(Component* c) {
    c->destroying_ = true;
    pendingComponents_.push_back(c);
}


void Engine::DestroyNow(GameObject* go) {
    // Callbacks first, top-down over the subtree, then delete bottom-up.
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&go->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(&t->gameObject());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    for (GameObject* g : subtree) {
        g->destroying_ = true;
        auto& comps = g->components_;
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            c->StopAllCoroutines();
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            c->StopAllCoroutines();
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
        }
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = *it;
        g->scene().Release(*g).reset();  // unlinks itself from its parent
    }
}

void Engine::FlushDestroys() {
    // Teardown callbacks may destroy more; loop until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<Component*> comps;
        comps.swap(pendingComponents_);
        for (Component* c : comps) {
            GameObject& go = c->gameObject();
            if (go.isDestroying()) continue;  // goes with its object
            c->StopAllCoroutines();
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
            auto& v = go.components_;
            v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
        }
        std::vector<GameObject*> gos;
        gos.swap(pendingObjects_);
        // A parent and its child may both be listed; the parent takes the child with it.
        std::vector<Ref<GameObject>> refs(gos.begin(), gos.end());
        for (auto& r : refs)
            if (GameObject* g = r.get()) DestroyNow(g);
    }
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    pendingLoad_ = op;
    return op;
}

void Engine::DestroySceneObjects(Scene& s) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloaded(s);
    for (size_t i = 0; i < s.systems_.size(); ++i)
        if (auto& sys = s.systems_[i]) sys->OnSceneUnloading();
    for (GameObject* root : s.GetRootGameObjects()) {
        Ref<GameObject> r(root);
        if (r) DestroyNow(root);
    }
    FlushDestroys();
    s.loaded_ = false;
}

void Engine::UnloadScene(Scene& s) {
    if (&s == persistent_) return;
    if (inStep_) {
        pendingUnloads_.push_back(&s);
        return;
    }
    DestroySceneObjects(s);
    if (active_ == &s) active_ = nullptr;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &s; }),
                  scenes_.end());
}

Scene* Engine::LoadSceneNow(const std::string& name) {
    if (inStep_) {
        // Replacing scenes under a running frame would pull them from under its loops.
        Log::Warning("LoadSceneNow('" + name + "') during a frame; the scene loads at the end of the frame");
        auto op = LoadSceneAsync(name);
        if (op) op->framesLoading_ = 2;
        return nullptr;
    }
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    // Single-mode load: every scene but the persistent one goes.
    std::vector<Scene*> old;
    for (auto& s : scenes_)
        if (s.get() != persistent_) old.push_back(s.get());
    for (Scene* s : old) UnloadScene(*s);
    scenes_.push_back(std::make_unique<Scene>(name, false));
    Scene* scene = scenes_.back().get();
    active_ = scene;
    BeginBuild();
    it->second(*scene);
    EndBuild(*scene);
    return scene;
}

void Engine::ActivatePending() {
    if (!pendingLoad_) return;
    auto op = pendingLoad_;
    ++op->framesLoading_;
    op->progress_ = std::min(0.9f, 0.45f * static_cast<float>(op->framesLoading_));
    if (op->progress_ < 0.9f || !op->allowSceneActivation) return;
    pendingLoad_.reset();
    LoadSceneNow(op->name_);
    op->progress_ = 1;
    op->done_ = true;
    if (op->completed) op->completed();
}

Scene& Engine::CreateScene(const std::string& name, bool localPhysics) {
    scenes_.push_back(std::make_unique<Scene>(name, localPhysics));
    return *scenes_.back();
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

Scene* Engine::sceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}


void Engine::EndBuild(GameObject& root) {
    if (--buildDepth_ > 0) return;
    std::vector<Ref<GameObject>> objs;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        objs.emplace_back(&t->gameObject());
        for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
    AwakenAll(objs);
}

void Engine::EndBuild(Scene& scene) {
    if (--buildDepth_ > 0) return;
    std::vector<Ref<GameObject>> objs;
    for (auto& o : scene.objects_) objs.emplace_back(o.get());
    AwakenAll(objs);
}

void Engine::AwakenAll(const std::vector<Ref<GameObject>>& objs) {
    for (auto& r : objs) {
        GameObject* g = r.get();
        if (!g || !g->activeInHierarchy() || g->isDestroying()) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enableCalled_ && g->activeInHierarchy()) {
                c->enableCalled_ = true;
                c->OnEnable();
            }
        }
    }
}

void Engine::Quit() {
    if (quitting_) return;
    quitting_ = true;
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]) c->OnApplicationQuit();
    FlushDestroys();
    std::vector<Scene*> order;
    for (auto& s : scenes_)
        if (s.get() != persistent_) order.push_back(s.get());
    order.push_back(persistent_);
    for (Scene* s : order) DestroySceneObjects(*s);
    active_ = nullptr;
    scenes_.clear();
    persistent_ = nullptr;
    Compact();
}

// SceneManager: the static face of the engine's scene list.
void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    Engine::Get().RegisterScene(name, std::move(builder));
}
bool SceneManager::HasScene(const std::string& name) { return Engine::Get().HasScene(name); }
void SceneManager::LoadScene(const std::string& name) { Engine::Get().LoadSceneAsync(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Get().LoadSceneAsync(name);
}
Scene* SceneManager::GetActiveScene() { return Engine::Get().activeScene(); }
Scene* SceneManager::GetSceneByName(const std::string& name) { return Engine::Get().sceneByName(name); }
Scene& SceneManager::CreateScene(const std::string& name, bool localPhysics) {
    return Engine::Get().CreateScene(name, localPhysics);
}
void SceneManager::UnloadScene(Scene& scene) { Engine::Get().UnloadScene(scene); }
std::vector<Scene*> SceneManager::loadedScenes() { return Engine::Get().loadedScenes(); }
Scene& SceneManager::persistentScene() { return Engine::Get().persistentScene(); }
