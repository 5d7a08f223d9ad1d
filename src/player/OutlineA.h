#pragma once
// Marks an object that can be outlined. Registering it hands the object to the engine's outline
// renderer, which draws around every mesh it shows while the object is active; unregistering takes
// it away again.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

class OutlineA : public Component {
public:
    int color = 1;  // which of the outline colours: 0 white, 1 gold, 2 red, 3 green
    bool eraseRenderer = false;
    float widthPx = 3.0f;

    void Register();
    void Unregister();
    bool registered() const { return registered_; }

    static Color ColorOf(int index);

    void OnDestroy() override;

private:
    bool registered_ = false;
};
