#pragma once
// Shown when the teacher has caught and slapped the player: the game pauses until Continue.
#include "screens/BasePanel.h"

class PopupBusted : public BasePanel {
public:
    Ref<Button> continueButton;

    void Awake() override;
    void OnEnable() override;
    void OnContinueButtonClick();
};
