#pragma once
// The notice that an advertisement break is coming: it pops in when the chapter opens it and
// shows the seconds left.
#include "platform/ui/Text.h"
#include "screens/BasePanel.h"

class PopupAdsBreak : public BasePanel {
public:
    Ref<Text> adsTimeText;

    void OnEnable() override;
    void SetAdsTimeText(int time);
};
