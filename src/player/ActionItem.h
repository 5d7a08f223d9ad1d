#pragma once
// One row of the item panel: the item's icon and name and exactly one of three buttons. A locked
// row shows its price (or the ad button); buying or watching an ad unlocks a number of uses; a free
// item has unlimited uses. Every use starts a whole-second cool-down counted down on the Use button.
// Counted uses are kept in the saved settings ("Save.Item.<id>"), so bought uses outlast the game.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ActionItemData.h"

class BasePanel;
class TutorialHighlight;
class UIManager;

class ActionItem : public Component {
public:
    Ref<Image> itemImage;
    Ref<Text> itemNameText;
    Ref<Button> useButton;
    Ref<Text> useButtonText;
    Ref<Button> useCoinButton;
    Ref<Text> useCoinButtonText;
    Ref<Button> adsButton;
    Ref<Text> adsButtonText;  // fixed in the row template
    Ref<TutorialHighlight> highlight;
    // What the row draws (picture, name, buttons); the panel switches it off while it is away, so
    // a closed panel costs the frame nothing. The row itself stays on and keeps counting.
    Ref<GameObject> view;
    int amount = -1;  // remaining uses; -1 is unlimited
    ActionItemData data;
    std::function<void(ActionItem&)> OnUseItem;  // set by the panel
    // Where the coin popup lives; set by the panel.
    Ref<UIManager> uiManager;

    void Start() override;

    void InitItem(const ActionItemData& itemData);
    // The Use button: the item goes into the player's hand.
    void EquipItem();
    // After each throw, shot or in-place use: one use is spent and the cool-down starts.
    void UseItem();
    // Unlocked as by a rewarded ad (also the special items' look-to-use).
    void OnUseAdsCallback();

    void OnUseButtonClick();
    void OnUseCoinButtonClick();
    void OnUseAdsButtonClick();

    bool coolingDown() const { return static_cast<bool>(corCooldown); }

private:
    Routine IECooldown();
    void ShowOnly(Button* shown);
    void LabelUse();
    void SetLabel(Text* text, int value, bool asUse);
    void SaveAmount();

    Coroutine corCooldown;
};
