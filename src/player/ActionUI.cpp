/*
 * Builds the item rows from the catalogue and slides the panel in and out. Start creates and wires
 * the rows, and each press of the action button then flips isShowing and begins a slide. The rows'
 * views go on before the panel slides in and off only after it has slid out, so they stay visible
 * while it moves. The slide's completion step also makes the button usable again. A separate timed
 * notice reports that no ad was ready.
 */
#include "player/ActionUI.h"

#include "classroom/Tutorial.h"
#include "classroom/UIManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "player/ActionItem.h"
#include "player/Player.h"
#include "player/SpecialItem.h"
#include "shell/DataContainer.h"
#include "shell/Observer.h"
#include "shell/Prefs.h"
#include "shell/SoundManager.h"

namespace {
void AdvanceTutorial() {
    if (Prefs::Save_Complete_Tutorial()) return;
    if (Tutorial* tutorial = Tutorial::Existing()) tutorial->NextTutorial();
}
}  // namespace

RectTransform* ActionUI::rectTransform() {
    if (!_rectTransform) _rectTransform = GetComponent<RectTransform>();
    return _rectTransform.get();
}

void ActionUI::Awake() {
    BasePanel::Awake();
    // Matches the navigator to the initial state, so a panel that starts closed does not take the
    // keys.
    if (FocusNavigator* nav = navigator.get()) nav->enabled(isShowing);
}

void ActionUI::Update() {
    if (!Input::GetKeyDown(Key::Tab) && !Input::GetButtonDown(GamepadButton::Y)) return;
    // Like a tap on the tab: nothing happens while a popup or the tutorial's dimming covers it.
    if (Button* tab = actionButton.get(); tab && FocusNavigator::Reachable(*tab)) tab->Press();
}

void ActionUI::Start() {
    DataContainer* data = DataContainer::Existing();
    // Without a content object the rows go directly under the panel.
    Transform* parent = content ? content.get() : &transform();
    if (data && actionItemPrefab) {
        rows_.reserve(data->Items.size());
        for (const ActionItemData& record : data->Items) {
            ActionItem* row = actionItemPrefab->InstantiateAs<ActionItem>(parent);
            if (!row) {
                Log::Error("ActionUI: the row template has no ActionItem; no item rows");
                // Every record uses the same template, so going on would only repeat the failure.
                break;
            }
            // Only the first row created becomes the tutorial's highlight.
            if (rows_.empty())
                if (Tutorial* tutorial = Tutorial::Existing()) tutorial->actionItemHighlight = row->highlight;
            // Links scene items to the row of their kind, whose uses they share. If two records
            // had the same type, the later row would replace the earlier one.
            for (const Ref<SpecialItem>& special : specialItems)
                if (SpecialItem* s = special.get(); s && s->type == record.type) s->actionItem = row;
            row->uiManager = uiManager;
            if (showItemSprite && row->itemImage) showItemSprite(*row->itemImage, record);
            row->InitItem(record);
            // The row's callback leads back to the panel, which equips the player; the Ref covers
            // a panel that is gone by then.
            row->OnUseItem = [self = Ref<ActionUI>(this)](ActionItem& item) {
                if (ActionUI* panel = self.get()) panel->OnUseItem(item);
            };
            rows_.emplace_back(row);
        }
    }
    // Rows of a closed panel start with their views off.
    ShowRows(isShowing);
    if (Button* b = actionButton.get())
        b->onClick.AddListener([self = Ref<ActionUI>(this)] {
            if (ActionUI* panel = self.get()) panel->OnActionButtonClick();
        });
    Observer::Instance().AddObserver(ObserverKey::AdsNotReady, {*this, &ActionUI::OnAdsNotReady});
}

void ActionUI::OnDestroy() {
    // The bus may be gone by now, hence the null check. The key and method must match those
    // registered in Start.
    if (Observer* bus = Observer::Existing())
        bus->RemoveObserver(ObserverKey::AdsNotReady, {*this, &ActionUI::OnAdsNotReady});
}

void ActionUI::OnUseItem(ActionItem& item) {
    if (Player* p = player.get()) p->Equip(item);
}

void ActionUI::OnCloseButtonClick() {
    BasePanel::OnCloseButtonClick();
}

// Flips the state at once and leaves the finishing work to the settled step. Code that reads
// isShowing during a slide therefore sees where the panel is heading, not where it is.
void ActionUI::OnActionButtonClick() {
    SoundManager::Instance().Click();
    Button* button = actionButton.get();
    RectTransform* rect = rectTransform();
    const bool opening = !isShowing;
    if (opening) {
        AdvanceTutorial();
        isShowing = true;
        ShowRows(true);
    } else {
        isShowing = false;
        canClickItem = false;
        AdvanceTutorial();
    }
    // Stays off until the slide has settled, when the same button is switched on again.
    if (button) button->interactable(false);
    canClickItem = false;
    if (FocusNavigator* nav = navigator.get()) {
        if (opening) nav->Select(nullptr);  // each time out, the focus starts on the first row
        nav->enabled(opening);
    }
    // Captures the direction of this press by value, along with a Ref, since the panel may be gone
    // when the slide ends.
    auto settled = [self = Ref<ActionUI>(this), opening] {
        ActionUI* panel = self.get();
        if (!panel) return;
        panel->canClickItem = true;
        if (!opening) panel->ShowRows(false);
        if (Button* b = panel->actionButton.get()) {
            b->interactable(true);
            // The arrow points the way the panel will go next.
            if (auto* r = b->gameObject().GetComponent<RectTransform>()) r->localAngle(opening ? 180.f : 0.f);
        }
    };
    if (rect) {
        // Removes any tween still running on the rect, so two slides never pull at the same
        // position.
        Tweens::Kill(*rect);
        UiTweens::AnchorPos(*rect, opening ? kShownPos : kHiddenPos, kSlideTime)
            .OnComplete(std::move(settled));
    } else {
        // With no rect there is nothing to animate, but this step must still run or the button
        // would stay disabled.
        settled();
    }
    // Logged at the press, without waiting for the slide.
    Analytics::Current().LogEvent(opening ? "GAME_INVENTORY_ENTER" : "GAME_INVENTORY_EXIT");
}

void ActionUI::ShowRows(bool on) {
    for (const Ref<ActionItem>& r : rows_)
        if (ActionItem* row = r.get())
            if (GameObject* v = row->view.get()) v->SetActive(on);
}

void ActionUI::OnAdsNotReady() {
    GameObject* notice = adsNotReadyNotice.get();
    // A closed panel ignores the report; it is not kept for the next opening.
    if (!notice || !isShowing) return;
    notice->SetActive(true);
    // A repeat restarts the wait: with reports at 0 s and 1.5 s, the notice goes at 3.5 s.
    if (corNotice) StopCoroutine(corNotice);
    corNotice = StartCoroutine(IEHideNotice());
}

Routine ActionUI::IEHideNotice() {
    // Uses real time, so a paused or slowed game clock does not keep the notice up.
    co_await WaitForSecondsRealtime(kNoticeSeconds);
    if (GameObject* notice = adsNotReadyNotice.get()) notice->SetActive(false);
    corNotice = {};
}
