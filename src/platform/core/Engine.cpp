/*
 * Runs the game frame by frame and owns the scenes, the engine systems and the lists of components
 * to call. Step advances the clock, runs fixed steps, starts and updates components, resumes
 * coroutines, animates and renders, and then tears down what was marked for destruction. Scene
 * changes asked for during a step wait until inStep_ is cleared, because the loops hold references
 * into the scenes. Relist moves components between the start list and the phase lists as they
 * become active or inactive, and removed components leave holes in the component array that are
 * closed at the end of the step.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectWalk.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

Engine::Engine() {
    assert(!CurrentSlot() && "one engine at a time");
    CurrentSlot() = this;
    Time::C() = Time::Clock{};
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", false));
    persistent_ = scenes_.back().get();
}

// Quit runs the game's callbacks while systems and scheduler still exist, unless it was called
// earlier.
Engine::~Engine() {
    if (!quitting_) Quit();
    // Engine systems go last-added first (the renderer before the window it draws into).
    while (!systems_.empty()) systems_.pop_back();
    RoutineScheduler::Shutdown();
    Time::C() = Time::Clock{};
    // Cleared last, so whatever is torn down above can still find the engine.
    CurrentSlot() = nullptr;
}

bool Engine::IsDying(const Component* c) { return c->isDestroying() || c->gameObject().isDestroying(); }
bool Engine::IsActiveAndEnabled(const Component* c) { return c->isActiveAndEnabled(); }

void Engine::RegisterComponent(Component* c) {
    c->engineIndex_ = static_cast<int>(components_.size());
    c->serial_ = nextSerial_++;
    components_.push_back(c);
    // Comes last because Relist ignores a component without an index and files it under its
    // serial.
    Relist(*c);
}

// Leaves a hole instead of erasing, so the other components' indices stay right and a loop over
// the array keeps its place. A second call returns at once, since the index is then -1.
void Engine::UnregisterComponent(Component* c) {
    if (c->engineIndex_ < 0) return;
    components_[static_cast<size_t>(c->engineIndex_)] = nullptr;
    c->engineIndex_ = -1;
    ++nullComponents_;
    if (c->listed_) {
        c->listed_ = false;
        if (c->started_)
            ListPhases(*c, false);
        else
            starting_.Remove(c->serial_);
    }
}

// A listed component is in the start list until it has started and in its phase lists afterwards.
// Returning when nothing changed prevents double entries.
void Engine::Relist(Component& c) {
    const bool listed = c.enabled_ && c.gameObject_->activeInHierarchy();
    if (listed == c.listed_ || c.engineIndex_ < 0) return;
    c.listed_ = listed;
    if (c.started_)
        ListPhases(c, listed);
    else if (listed)
        starting_.Add(&c, c.serial_);
    else
        starting_.Remove(c.serial_);
}

// phases_ is a bit mask: 5 means FixedUpdate (1) and LateUpdate (4), so such a component never
// enters the Update list.
void Engine::ListPhases(Component& c, bool listed) {
    auto list = [&](PhaseList& l, uint8_t phase) {
        if (!(c.phases_ & phase)) return;
        if (listed)
            l.Add(&c, c.serial_);
        else
            l.Remove(c.serial_);
    };
    list(fixedUpdaters_, Component::kFixedUpdate);
    list(updaters_, Component::kUpdate);
    list(lateUpdaters_, Component::kLateUpdate);
}

void Engine::CallStart(Component* c) {
    if (IsDying(c)) return;
    // Into the phase lists first: Start may disable the component again.
    starting_.Remove(c->serial_);
    // Relist picks the list by this flag, so it must be set before Start can disable the
    // component.
    c->started_ = true;
    ListPhases(*c, true);
    c->Start();
}

// The buffers form a stack, with walksHeld_ counting those lent out. A nested walk gets the next
// buffer, and a returned one is cleared but keeps its capacity for later walks.
std::vector<Ref<GameObject>>& Engine::BorrowWalkBuffer() {
    if (walksHeld_ == walkBuffers_.size()) walkBuffers_.emplace_back();
    return walkBuffers_[walksHeld_++];
}

void Engine::ReturnWalkBuffer(std::vector<Ref<GameObject>>& buffer) {
    // Walks end in the reverse order they began.
    assert(walksHeld_ > 0 && &walkBuffers_[walksHeld_ - 1] == &buffer);
    buffer.clear();
    --walksHeld_;
}

// Moves the live components down in order and rewrites their indices: with A, hole, B, hole, C,
// the index of C goes from 4 to 2. UnregisterComponent depends on these indices.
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

// Step calls this at its very end, when its walks are over and can't lose their place.
void Engine::CompactLists() {
    Compact();
    starting_.Compact();
    fixedUpdaters_.Compact();
    updaters_.Compact();
    lateUpdaters_.Compact();
}

void Engine::Step(float dt) {
    if (dt < 0) dt = 0;
    if (dt > 0.25f) dt = 0.25f;  // a stall must not turn into a burst of physics steps
    Time::Clock& clock = Time::C();
    clock.unscaledDeltaTime = dt;
    clock.deltaTime = dt * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.unscaledTime += dt;
    ++clock.frameCount;
    inStep_ = true;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();

    // Fixed steps.
    fixedAccumulator_ += clock.deltaTime;
    // Read once, so a callback that changes the fixed step affects the next frame.
    const float fixed = clock.fixedDeltaTime;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum just short. With a fixed
    // step of 0.02 and a delta of 0.05, two steps run and 0.01 carries over to the next frame.
    while (fixedAccumulator_ >= fixed - 1e-6f && steps < 8) {
        fixedAccumulator_ -= fixed;
        ++steps;
        clock.inFixedStep = true;
        fixedUpdaters_.Walk(nextSerial_, [](Component* c) { c->FixedUpdate(); });
        // Indexed loops, here and below, because a callback may create a scene and grow the
        // vector.
        for (size_t i = 0; i < scenes_.size(); ++i) {
            Scene& s = *scenes_[i];
            // Scenes with local physics are left out of the fixed steps only; their systems still
            // get Update, Animate and LateUpdate.
            if (s.localPhysics_) continue;
            for (size_t k = 0; k < s.systems_.size(); ++k)
                if (s.systems_[k]) s.systems_[k]->FixedStep(fixed);
        }
        RoutineScheduler::ResumeFixed();
        clock.inFixedStep = false;
    }
    // Time left after eight steps is dropped, so the game slows down instead of falling further
    // behind. A frame of 0.25 s at 0.02 needs twelve steps; eight run and 0.09 s is lost.
    if (steps == 8) fixedAccumulator_ = 0;

    // Start, then Update. Components made from here on wait for the next frame.
    const uint64_t madeBefore = nextSerial_;
    starting_.Walk(madeBefore, [this](Component* c) { CallStart(c); });
    updaters_.Walk(madeBefore, [](Component* c) { c->Update(); });
    const float d = clock.deltaTime;
    for (size_t i = 0; i < scenes_.size(); ++i)
        for (size_t k = 0; k < scenes_[i]->systems_.size(); ++k)
            if (auto& sys = scenes_[i]->systems_[k]) sys->Update(d);

    // Coroutines resume after every Update and before animation, so what they change is seen by
    // Animate and LateUpdate in the same frame.
    RoutineScheduler::ResumeFrame();

    for (size_t i = 0; i < scenes_.size(); ++i)
        for (size_t k = 0; k < scenes_[i]->systems_.size(); ++k)
            if (auto& sys = scenes_[i]->systems_[k]) sys->Animate(d);

    // Only components that have been started are in this list, so one created during this frame's
    // Update isn't called yet.
    lateUpdaters_.Walk(nextSerial_, [](Component* c) { c->LateUpdate(); });
    for (size_t i = 0; i < scenes_.size(); ++i)
        for (size_t k = 0; k < scenes_[i]->systems_.size(); ++k)
            if (auto& sys = scenes_[i]->systems_[k]) sys->LateUpdate(d);

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate();
    // A separate loop, so every system has finished its LateUpdate before the first one renders.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();

    FlushDestroys();
    // Must be cleared before the unloads below, or UnloadScene would just queue them again.
    inStep_ = false;
    // Scene changes asked for during the frame happen here, when no loop holds a scene.
    std::vector<Scene*> unloads;
    unloads.swap(pendingUnloads_);
    for (Scene* sc : unloads)
        for (auto& owned : scenes_)
            if (owned.get() == sc) {
                // The scene is looked up first, since it may have been queued twice and be gone
                // already. The break is needed because unloading erases from the vector this loop
                // runs over.
                UnloadScene(*sc);
                break;
            }
    ActivatePending();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
    CompactLists();
}

// Counts unscaled time, so a timeScale of 0 doesn't stall it. frameDt must be positive or the end
// is never reached, and values above 0.25 are cut by Step: 1 s at 0.5 takes four steps.
void Engine::RunFor(float seconds, float frameDt) {
    const double end = Time::unscaledTime() + seconds - 1e-6;
    while (Time::unscaledTime() < end && !quitRequested_) Step(frameDt);
}

void Engine::MarkForDestroy(GameObject* go) {
    // The whole subtree reads as dying from now on.
    for (const Ref<GameObject>& r : ObjectWalk(go->transform()))
        if (GameObject* g = r.get()) g->destroying_ = true;
    pendingObjects_.push_back(go);
}

// The component stays alive until FlushDestroys; until then IsDying keeps CallStart from starting
// it.
void Engine::MarkForDestroy(Component* c) {
    c->destroying_ = true;
    pendingComponents_.push_back(c);
}

void Engine::DestroyNow(GameObject* go) {
    // Callbacks first, top-down over the subtree (every OnDisable of an object before its
    // OnDestroys), then delete bottom-up.
    ObjectWalk subtree(go->transform());
    for (const Ref<GameObject>& r : subtree) {
        GameObject* g = r.get();
        if (!g) continue;
        g->destroying_ = true;
        auto& comps = g->components_;
        // The size is read on each pass, so a component added by a callback doesn't break the
        // loop.
        for (size_t i = 0; i < comps.size(); ++i) {
            comps[i]->StopAllCoroutines();
            comps[i]->CallDisable();
        }
        for (size_t i = 0; i < comps.size(); ++i) comps[i]->CallDestroy();
    }
    // Going backwards deletes children before parents. The references are checked again because
    // callbacks above may have deleted objects.
    for (size_t i = subtree.size(); i-- > 0;)
        if (GameObject* g = subtree[i].get()) g->scene().Release(*g).reset();  // unlinks itself from its parent
}

void Engine::FlushDestroys() {
    // Teardown callbacks may destroy more; loop until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<Component*> comps;
        // Swapping the list out first lets callbacks queue more destroys without disturbing this
        // loop; the outer loop picks them up.
        comps.swap(pendingComponents_);
        for (Component* c : comps) {
            GameObject& go = c->gameObject();
            if (go.isDestroying()) continue;  // goes with its object
            c->StopAllCoroutines();
            c->CallDisable();
            c->CallDestroy();
            auto& v = go.components_;
            // Erasing the owning pointer deletes the component, and its destructor takes it off
            // the engine's lists. It must come after the callbacks.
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

// There is one pending load. A second request before activation takes its place, and the earlier
// operation is then never marked done. An unregistered name returns null.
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

// Systems hear of the unload while the objects still exist. Only roots are passed to DestroyNow,
// which takes their children along, and the final flush handles what the teardown callbacks
// marked.
void Engine::DestroySceneObjects(Scene& s) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloaded(s);
    for (size_t i = 0; i < s.systems_.size(); ++i)
        if (auto& sys = s.systems_[i]) sys->OnSceneUnloading();
    for (const Ref<GameObject>& r : ObjectWalk(s))
        if (GameObject* g = r.get(); g && !g->transform().parent()) DestroyNow(g);
    FlushDestroys();
    s.loaded_ = false;
}

// The persistent scene is left alone. Outside a step the scene is deleted before this returns, so
// the caller's reference is dead afterwards.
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
        // ActivatePending raises this to 3 at the end of the same frame, which is enough for full
        // progress, so the load doesn't wait another frame.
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
    // Set before the build, so the builder and each Awake already see the new scene as active.
    active_ = scene;
    BeginBuild();
    it->second(*scene);
    EndBuild(*scene);
    return scene;
}

// Progress goes to 0.45 and then 0.9 on successive frames, and stays at 0.9 while activation is
// not allowed.
void Engine::ActivatePending() {
    if (!pendingLoad_) return;
    auto op = pendingLoad_;
    ++op->framesLoading_;
    op->progress_ = std::min(0.9f, 0.45f * static_cast<float>(op->framesLoading_));
    if (op->progress_ < 0.9f || !op->allowSceneActivation) return;
    // Released before loading, so a load requested by the new scene's builder or Awake isn't lost.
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

// Names need not be unique: the earliest scene in the list wins, and the persistent scene is
// searched too.
Scene* Engine::sceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}


// Builds may nest. Only the outermost end awakens, and it walks its own root, so inner builds
// return with their objects still asleep.
void Engine::EndBuild(GameObject& root) {
    if (--buildDepth_ > 0) return;
    AwakenAll(ObjectWalk(root.transform()));
}

void Engine::EndBuild(Scene& scene) {
    if (--buildDepth_ > 0) return;
    AwakenAll(ObjectWalk(scene));
}

void Engine::AwakenAll(const ObjectWalk& objs) {
    for (const Ref<GameObject>& r : objs) {
        GameObject* g = r.get();
        // Checked just before each object's turn, since an earlier Awake may have deactivated or
        // destroyed it.
        if (!g || !g->activeInHierarchy() || g->isDestroying()) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) g->components_[i]->CallAwakeAndEnable();
    }
}

// The flag makes a nested call, or the one in the destructor, do nothing. The persistent scene
// goes last, so its objects are still there while the other scenes tear down.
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
    CompactLists();
}

// SceneManager: the static face of the engine's scene list.
void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    Engine::Get().RegisterScene(name, std::move(builder));
}
bool SceneManager::HasScene(const std::string& name) { return Engine::Get().HasScene(name); }
// Takes the asynchronous route and drops the operation, so the current scene stays until the end
// of a later frame.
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
