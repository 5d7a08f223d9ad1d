#pragma once
// The teacher's state machine: the cycle of teaching with her back turned and looking at the class,
// the delayed changes that drive it, the short window after a look in which a hit sends her to the
// thrower's place, and her chat bubble. Lives on the teacher's object with Boss and BossMovement;
// Boss checks at start that the three know each other, so this half relies on its references.
#include <functional>
#include <string_view>

#include "classroom/BossState.h"
#include "classroom/IBossBehaviour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateTimeLimit.h"
#include "platform/ui/Text.h"

class Boss;
class BossMovement;

class BossBehaviour : public Component, public IBossBehaviour {
public:
    static constexpr float kTeachTime = 5.f;         // back turned, then a look
    static constexpr float kLookTime = 4.f;          // looking, then back to the board
    static constexpr float kAfterLookingTime = 2.f;  // a hit in this window sends her to the thrower
    static constexpr float kTurnBackTime = 5.f;      // standing at the thrower's place
    static constexpr int kAngryPoint = 80;
    static constexpr int kInsanePoint = 160;

    Ref<Boss> boss;
    Ref<BossMovement> bossMovement;
    Ref<GameObject> boxChat;  // the bubble over her head; inactive when not shown
    Ref<Text> boxChatText;
    Ref<GameObject> ruler;  // carried only while she chases

    BossState previousState = BossState::Teaching;
    BossState currentState = BossState::Teaching;
    Coroutine corTurnBack;     // empty unless she stands at a thrower's place
    Coroutine corChangeState;  // empty unless a delayed change is pending
    bool IsAfterLooking = false;
    // The longer of her slaps (seconds), for the soft-lock check: the scene knows its clips.
    float longestSlapTime = 0;
    // The soft-lock check of the current state, run by Boss's frame tick.
    StateTimeLimit stay;

    // Immediate change: cancels a pending delayed change, then runs the new state's entry.
    void ChangeState(BossState state);
    // After `time` seconds of game time: the immediate change, then `callback` if any.
    void ChangeState(float time, BossState state, std::function<void()> callback = {});
    void StopCorTurnBack();
    // Every frame (from Boss): the bubble faces the camera.
    void UpdateBoxChat();
    // A chat line for her anger now.
    std::string_view GetConversationText() const;
    // Seconds of game time until the pending delayed change fires, and the state it goes to;
    // negative when none is pending. Lets the HUD and her cues warn before a timed turn.
    float TimeToPendingChange() const;
    // The game time it fires at; negative when none is pending.
    double PendingChangeAt() const { return corChangeState ? pendingAt_ : -1.0; }
    BossState pendingState() const { return pendingState_; }
    // The longest `state`, entered now, can legitimately last (seconds; without the check's margin).
    double LongestStay(BossState state) const;
    // Every frame (from Boss): reports, once, a state she has stayed in past its longest stay.
    void CheckStay();
    // The first reference this half cannot do without that is not set; empty when none is missing.
    std::string_view MissingWiring() const;

    // IBossBehaviour: the schedule half of each state.
    void Teach() override;
    void Looking() override;
    void Finding() override {}
    void Chase() override {}
    void Move() override {}

private:
    Routine IEChangeState(float time, BossState state, std::function<void()> callback);
    Routine IETurnBack();
    Routine IEAfterLooking();
    Routine IEChat();
    void AfterLooking();
    void ShowAngerFx();
    void HideAngerFx();
    void PlayLookingVoice();
    void ShowRuler(bool show);
    int AngerPoints() const;

    Coroutine corAfterLooking_;
    double pendingAt_ = 0;  // game time the pending delayed change fires
    BossState pendingState_ = BossState::Teaching;
};
