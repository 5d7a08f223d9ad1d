#pragma once
// Shown when the teacher has caught and slapped the player: the game pauses until Continue. The
// medium banner shows with it and goes with it, whichever way it goes.
#include "screens/BasePanel.h"

class PopupBusted : public BasePanel {
public:
    Ref<Button> continueButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnContinueButtonClick();

private:
    void HideMrec();
    bool mrecShown_ = false;
};
