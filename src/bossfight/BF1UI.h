#pragma once
// The boss fight's HUD: the boss's hit points as a number pair and a bar, the fighters' status
// panels, the flash of the player's hurt overlay, the jump button and the button that revives the
// player at once for a rewarded advertisement.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Button;
class Image;
class StudentStateUI;
class Text;

class BF1UI : public Component {
public:
    static constexpr float kBarTime = 0.5f;
    static constexpr float kFlashStep = 0.2f;

    Ref<GameObject> jumpButton;
    Ref<Text> teacherHPText;
    Ref<Image> hpBarProgress;
    std::vector<Ref<StudentStateUI>> listStudentState;
    Ref<Image> playerHitImage;
    Ref<Button> reviveNowButton;
    Ref<StudentStateUI> playerStateUI;

    void Start() override;

    void SetTeacherHP(int hp, int maxHP);
    void ResetStudentStateUI();
    void PlayHitEffect();
    void OnReviveNowButtonClick();

private:
    template <int Step>
    void Flash();

    char hpBuffer_[32] = {};
};
