#pragma once
// One fighter's status panel: its hearts while it is up, and while it is down the revive
// countdown ("Reviving...50s" to "Reviving...0s") with a draining bar; the fighter comes back when
// the countdown ends, 51 seconds after it started.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Image;
class Text;

class StudentStateUI : public Component {
public:
    static constexpr int kReviveSeconds = 50;
    // From SetActiveRevive to the revival: a second on the first figure, then one a figure to 0.
    static constexpr float kCountdownTime = kReviveSeconds + 1.f;

    Ref<GameObject> reviveObject;
    Ref<Text> reviveText;
    Ref<Image> respawnProgress;  // may be absent
    Ref<GameObject> heartObject;
    std::vector<Ref<Image>> listHeartObject;
    Ref<Text> studentNameText;
    int heartRemaining = 3;
    int id = 0;  // -1: the countdown shows without the word "Reviving..."
    Coroutine corRevive;

    void Awake() override;

    void SetHeart(int heart, const std::function<void()>& OutOfHeartCallback);
    void SetActiveRevive(std::function<void()> OnReviveCallback);
    void ResetUI();
    void ResetState();

    // Whether the countdown group shows (the fighter is down).
    bool counting() const;

private:
    Routine IERevive(std::function<void()> OnReviveCallback);
    void ShowTime(int time);

    char textBuffer_[32] = {};
};
