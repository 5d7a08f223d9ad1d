#pragma once
// The launch placement for a game that starts without a loading screen: waits (in real time) for
// the consent answer and for a launch ad, up to `patience` seconds, then runs the placement once.
#include "platform/core/Component.h"

class LaunchAdOnStart : public Component {
public:
    float patience = 8;  // as long as a loading bar would take

    void Start() override;
    bool done() const { return done_; }

private:
    Routine IEWaitAndShow();
    bool done_ = false;
};
