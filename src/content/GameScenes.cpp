#include "content/GameScenes.h"

#include <string>

#include "content/ChapterScene.h"
#include "platform/core/Engine.h"

namespace {
bool developerMode = false;
}

void RegisterGameScenes(Engine& engine) {
    for (int chapter = 1; chapter <= ChapterScene::kChapters; ++chapter) {
        engine.RegisterScene("Chapter " + std::to_string(chapter),
                             [chapter](Scene& scene) { ChapterScene::Build(scene, chapter); });
        engine.RegisterScene("Boss Fighter " + std::to_string(chapter),
                             [chapter](Scene& scene) { ChapterScene::BuildBossFight(scene, chapter); });
    }
}

// The game opens on the first chapter.
const char* DefaultStartScene() {
    return "Chapter 1";
}

void SetDeveloperMode(bool on) {
    developerMode = on;
}
bool DeveloperMode() {
    return developerMode;
}
