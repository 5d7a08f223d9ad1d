#pragma once
// A fresh headless engine per test, seeded, quiet, stepped at a fixed 60 Hz. Whatever the test
// changes process-wide goes back after it (support/ResetBetweenTests.cpp).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Random::InitState(12345);
        engine = std::make_unique<Engine>();
        engine->RegisterScene("Test", [](Scene&) {});
        scene = engine->LoadSceneNow("Test");
    }
    void TearDown() override { engine.reset(); }
    void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine->Step(dt);
    }
    void Seconds(float s, float dt = 1.f / 60.f) { engine->RunFor(s, dt); }

    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
};
