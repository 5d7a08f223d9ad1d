/*
 * Keeps a shared list of raw pointers to enabled markers, joined in OnEnable and left in OnDisable
 * or the destructor, so no entry outlives its marker.
 */
#include "platform/ui/TutorialHighlight.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

TutorialHighlight::~TutorialHighlight() {
    Unregister();
}

std::vector<TutorialHighlight*>& TutorialHighlight::registry() {
    static std::vector<TutorialHighlight*> r;
    return r;
}

void TutorialHighlight::Unregister() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void TutorialHighlight::OnEnable() {
    // Drops an old entry first, so a marker is not listed twice.
    Unregister();
    registry().push_back(this);
}

void TutorialHighlight::OnDisable() {
    Unregister();
}

RectTransform* TutorialHighlight::targetRect() const {
    if (RectTransform* t = target.get()) return t;
    return gameObject().GetComponent<RectTransform>();
}
