#pragma once
// The item panel: slides in from the left edge with one row per catalogue item, and out again,
// by its arrow button (or Tab, or the pad's Y, whenever a touch could reach that button). A used
// row puts its item into the player's hand. While it is out its navigator takes the keys and the
// pad, so Escape or B closes it before anything under it sees the press. While it is shown it also
// says so when an ad was asked for and there was none to watch.
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "screens/BasePanel.h"

class ActionItem;
class FocusNavigator;
class Image;
class Player;
class RectTransform;
class SpecialItem;
class UIManager;
struct ActionItemData;

class ActionUI : public BasePanel {
public:
    static constexpr Vector2 kHiddenPos{-500, 30};
    static constexpr Vector2 kShownPos{50, 30};
    static constexpr float kSlideTime = 0.5f;
    static constexpr float kNoticeSeconds = 2.0f;

    PrefabPtr actionItemPrefab;  // the row template, with an ActionItem on its root
    Ref<Transform> content;      // where the rows go
    Ref<Button> actionButton;    // opens and closes the panel
    Ref<Player> player;
    bool canClickItem = true;
    std::vector<Ref<SpecialItem>> specialItems;
    bool isShowing = false;

    // Set by the scene: where the coin popup is, how a row shows its item's picture, and the
    // notice shown when an ad was wanted but none came.
    Ref<UIManager> uiManager;
    std::function<void(Image&, const ActionItemData&)> showItemSprite;
    Ref<GameObject> adsNotReadyNotice;
    Ref<FocusNavigator> navigator;  // on while the panel is out

    void Awake() override;
    void Update() override;

    void Start() override;
    void OnDestroy() override;

    void OnUseItem(ActionItem& item);
    void OnActionButtonClick();
    void OnCloseButtonClick() override;

    RectTransform* rectTransform();
    const std::vector<Ref<ActionItem>>& rows() const { return rows_; }

private:
    void ShowRows(bool on);
    void OnAdsNotReady();
    Routine IEHideNotice();

    Ref<RectTransform> _rectTransform;
    std::vector<Ref<ActionItem>> rows_;
    Coroutine corNotice;
};
