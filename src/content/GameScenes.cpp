/*
 * Registers a builder under a name for each scene of the game, and holds the developer-mode flag
 * and the name of the start scene.
 */
#include "content/GameScenes.h"

#include <string>

#include "content/BootScene.h"
#include "content/ChapterScene.h"
#include "content/MainMenuScene.h"
#include "platform/core/Engine.h"

namespace {
bool developerMode = false;
}

void RegisterGameScenes(Engine& engine) {
    engine.RegisterScene(BootScene::kName, [](Scene& scene) { BootScene::Build(scene); });
    engine.RegisterScene(MainMenuScene::kName, [](Scene& scene) { MainMenuScene::Build(scene); });
    // Each lambda captures its chapter by value, since the loop variable is gone when a scene is
    // built later.
    for (int chapter = 1; chapter <= ChapterScene::kChapters; ++chapter) {
        // FightResultPanel puts this name together from the chapter number in the same way, so the
        // two must stay alike.
        engine.RegisterScene("Chapter " + std::to_string(chapter),
                             [chapter](Scene& scene) { ChapterScene::Build(scene, chapter); });
        engine.RegisterScene("Boss Fighter " + std::to_string(chapter),
                             [chapter](Scene& scene) { ChapterScene::BuildBossFight(scene, chapter); });
    }
}

// The game opens on its boot screen, which leads to the main menu.
const char* DefaultStartScene() {
    return BootScene::kName;
}

void SetDeveloperMode(bool on) {
    developerMode = on;
}
bool DeveloperMode() {
    return developerMode;
}
