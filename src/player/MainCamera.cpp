#include "player/MainCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace {

// A scene may tag its view "MainCamera" before giving it a Camera (headless tools, tests).
Ref<GameObject> tagged;
uint64_t searchedFrame = ~uint64_t(0);
const Engine* searchedEngine = nullptr;

GameObject* SearchTagged() {
    Scene* scene = Engine::Get().activeScene();
    if (!scene) return nullptr;
    for (const auto& go : scene->objects())
        if (go->activeInHierarchy() && !go->isDestroying() && go->CompareTag("MainCamera")) return go.get();
    return nullptr;
}

}  // namespace

Transform* MainCamera::transform() {
    if (!Engine::Exists()) return nullptr;
    if (Camera* cam = Camera::main()) return &cam->transform();
    GameObject* go = tagged.get();
    if (go && go->activeInHierarchy() && !go->isDestroying() && go->CompareTag("MainCamera"))
        return &go->transform();
    // One search a frame at most: several callers per frame must not each walk the scene.
    const Engine* engine = &Engine::Get();
    if (searchedFrame == Time::frameCount() && searchedEngine == engine) return nullptr;
    searchedFrame = Time::frameCount();
    searchedEngine = engine;
    go = SearchTagged();
    tagged = go;
    return go ? &go->transform() : nullptr;
}

Vector3 MainCamera::WorldToScreenPoint(const Vector3& world) {
    if (!Engine::Exists()) return world;
    if (Camera* cam = Camera::main()) return cam->WorldToScreenPoint(world);
    return world;
}
