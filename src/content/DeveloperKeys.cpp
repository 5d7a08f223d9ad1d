/*
 * Polls the keyboard each frame and turns key presses into shortcuts: an item in the player's
 * hand, anger points or the busted popup. A shortcut whose target does not exist does nothing.
 */
#include "content/DeveloperKeys.h"

#include "classroom/GameManager.h"
#include "classroom/UIManager.h"
#include "platform/input/Input.h"
#include "player/Player.h"
#include "screens/PopupBusted.h"
#include "shell/DataContainer.h"

namespace {
// Key 1 is the first kind, key 0 the tenth.
constexpr Key kKindKeys[kObjectTypeCount] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4, Key::Alpha5,
                                             Key::Alpha6, Key::Alpha7, Key::Alpha8, Key::Alpha9, Key::Alpha0};
}  // namespace

void DeveloperKeys::EquipFree(Player& p, int kind) {
    // A bare item with just its type set stays in use when there is no DataContainer or no record
    // of this kind.
    ActionItemData item{.type = static_cast<ObjectType>(kind)};
    if (DataContainer* data = DataContainer::Existing())
        for (const ActionItemData& record : data->Items)
            if (record.type == item.type) {
                item = record;
                break;
            }
    // Zeroed on the local copy after the record is copied in, so the catalogue keeps its price.
    item.cost = 0;
    p.Equip(item);
}

void DeveloperKeys::Update() {
    // The index into kKindKeys is also the ObjectType value: key 1 gives type 0, key 0 gives type
    // 9.
    if (Player* p = player.get())
        for (int k = 0; k < kObjectTypeCount; ++k)
            if (Input::GetKeyDown(kKindKeys[k])) EquipFree(*p, k);
    if (Input::GetKeyDown(Key::F1))
        if (GameManager* gm = GameManager::Existing()) gm->AddPoint(kAngerStep);
    if (Input::GetKeyDown(Key::F2))
        if (UIManager* u = ui.get(); u && u->popupBusted) u->popupBusted->gameObject().SetActive(true);
}
