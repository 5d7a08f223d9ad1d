#pragma once
// A highlight marker: while enabled (and active), the tutorial overlay leaves its target visible
// and touchable through the dimming, with a bright frame around it.
#include <vector>

#include "platform/core/Component.h"

class RectTransform;

class TutorialHighlight : public Component {
public:
    TutorialHighlight() = default;
    ~TutorialHighlight() override;

    Ref<RectTransform> target;  // defaults to this object's own rect
    float padding = 12;         // canvas units of room around the target

    RectTransform* targetRect() const;

    void OnEnable() override;
    void OnDisable() override;

    // Markers that are enabled right now.
    static const std::vector<TutorialHighlight*>& enabledMarkers() { return registry(); }

private:
    static std::vector<TutorialHighlight*>& registry();
    void Unregister();
};
