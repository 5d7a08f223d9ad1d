#pragma once
// Engine fixture with a fresh in-memory settings store, as on a first run.
#include <memory>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "support/EngineTest.h"

class ShellTest : public EngineTest {
protected:
    void SetUp() override {
        KeyValueStore::Install(std::make_unique<MemoryStore>());
        EngineTest::SetUp();
    }
};
