/*
 * Provides the shared set-up for tests that run frames and inspect the result. A test creates
 * objects with the builders, advances the engine, then reads the collected frame from the render
 * system or the draw counts from the renderer.
 */
#pragma once
// A headless engine with a render system drawing into a 1280x720 null renderer, and builders for
// the scene objects the render tests need.
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/NullRenderer.h"
#include "support/EngineTest.h"

class RenderSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto null = std::make_unique<NullRenderer>(glm::ivec2(1280, 720));
        // Taken before the move, because the render system owns the renderer from then on. The
        // pointer dangles once that renderer is replaced.
        renderer = null.get();
        render = &engine->AddSystem<RenderSystem>(std::move(null));
    }

    Camera& MakeCamera(const char* name, Vector3 position, Vector3 lookAt, float depth = 0) {
        GameObject& go = GameObject::Create(name);
        go.transform().position(position);
        go.transform().LookAt(lookAt);
        Camera& c = go.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
    MeshRenderer& MakeBox(const char* name, Vector3 position, Transform* parent = nullptr) {
        // Created on first use and shared by later boxes. The leading :: selects the free
        // function, which this member would otherwise hide.
        if (!cube) cube = Mesh::Create(::MakeBox(), "cube");
        GameObject& go = GameObject::Create(name, parent);
        go.transform().position(position);
        MeshRenderer& r = go.AddComponent<MeshRenderer>();
        r.mesh = cube;
        return r;
    }

    NullRenderer* renderer = nullptr;
    RenderSystem* render = nullptr;
    MeshPtr cube;
};
