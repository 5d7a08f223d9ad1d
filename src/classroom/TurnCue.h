#pragma once
// What a player can learn to read just before the teacher turns round by herself: for the last
// half second of her back turned her writing hand stops, the chalk gives two taps and a small eye
// shows over her head. Once per turn that her timer brings; a hit that turns her early gives no
// warning, as before.
//
// Lives on the teacher's object; changes nothing of her cycle (the state machine alone decides
// when she turns), only her animator's speed while the cue lasts.
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Boss;
class BossBehaviour;

class TurnCue : public Component {
public:
    static constexpr float kLeadTime = 0.5f;  // how long before the turn the cue comes
    static constexpr std::string_view kSound = "teacher_turn_cue";

    Ref<Boss> boss;                // her voice channel plays the taps
    Ref<BossBehaviour> behaviour;  // when the turn is due
    Ref<Animator> animator;        // her writing, paused while the cue lasts; may be absent
    Ref<GameObject> hint;          // the HUD's eye over her head, shown while the cue lasts; may be absent

    void Update() override;
    void OnDisable() override;

    // Cues given so far, and the game time of the last (for the HUD and the tests).
    int cueCount() const { return cueCount_; }
    double lastCueTime() const { return lastCueTime_; }
    bool cueing() const { return paused_; }

private:
    void Resume();

    double cuedTurnAt_ = -1;  // game time of the turn the last cue announced
    double lastCueTime_ = -1;
    int cueCount_ = 0;
    bool paused_ = false;
    float speedBefore_ = 1;
};
