/*
 * Polls the popups in LateUpdate and writes the result into the groups, so the HUD comes back by
 * itself once no popup's object is active.
 */
#include "content/HudUnderPopups.h"

#include "platform/ui/CanvasGroup.h"
#include "screens/BasePanel.h"

bool HudUnderPopups::covered() const {
    for (const Ref<BasePanel>& p : popups)
        if (const BasePanel* panel = p.get(); panel && panel->gameObject().activeSelf()) return true;
    return false;
}

void HudUnderPopups::LateUpdate() {
    const bool hide = covered();
    for (const Ref<CanvasGroup>& g : groups) {
        CanvasGroup* group = g.get();
        if (!group) continue;
        group->alpha = hide ? 0.f : 1.f;
        group->interactable = group->blocksRaycasts = !hide;
    }
}
