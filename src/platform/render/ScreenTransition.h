#pragma once
// A full-screen transition: a dark radial wipe sweeps over the screen like a clock hand, holds
// the screen dark for a moment, then sweeps on round to uncover it again, after which the
// end-of-transition callbacks run (once per Play). The covered callbacks run (once per Play) on
// the first frame the screen is fully dark, so whatever is to be seen when it uncovers can be put
// up unseen. It runs on unscaled time, so it plays while the game's time is stopped for a
// hand-over. It is drawn over everything, the UI included.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/render/CallbackList.h"
#include "platform/render/ComponentList.h"
#include "platform/render/gl/RenderFrame.h"

class ScreenTransition : public Component {
public:
    float coverTime = 0.45f;    // seconds for the wipe to cover the screen
    float holdTime = 0.1f;      // fully dark
    float uncoverTime = 0.45f;  // seconds for the wipe to uncover it
    Color color{0.05f, 0.04f, 0.08f, 1.0f};

    CallbackList<> onCovered;
    CallbackList<> onTransitionEnd;

    // Starts from an uncovered screen; playing again restarts (the interrupted run never ends).
    void Play();
    // Stops without the end callbacks.
    void Stop();
    bool isPlaying() const { return playing_; }
    float totalTime() const;
    // Share of the screen covered now, 0..1.
    float coverage() const;

    // Full-screen quads for the current state; nothing when not playing.
    void AppendTo(RenderFrame& frame, glm::ivec2 screen) const;

    static const ComponentList<ScreenTransition>& all() { return list(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static ComponentList<ScreenTransition>& list();
    float Phase(float& amount) const;  // 0 covering, 1 holding, 2 uncovering
    float elapsed_ = 0;
    bool playing_ = false;
    bool coveredSent_ = false;
    int slot_ = -1;
};
