/*
 * Starts scene loads and decides who releases them: the overlay when there is one, otherwise
 * LoadBehind itself.
 */
#include "screens/SceneFlow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "screens/LoadingCanvas.h"

std::string SceneFlow::ChapterSceneName(int chapter) {
    return "Chapter " + std::to_string(chapter);
}

std::shared_ptr<AsyncOperation> SceneFlow::LoadBehind(LoadingCanvas* overlay, const std::string& scene) {
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync(scene);
    if (!op) return op;
    // Held before the overlay gets the operation, so a quick load cannot switch scenes under it.
    op->allowSceneActivation = false;
    if (!overlay) {
        Time::timeScale(1);
        op->allowSceneActivation = true;
        return op;
    }
    overlay->gameObject().SetActive(true);
    overlay->Load(op);
    return op;
}
