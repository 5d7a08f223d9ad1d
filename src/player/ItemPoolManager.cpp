/*
 * Hands out a pooled item, parenting fresh copies too, which GetPrefabInstance leaves unparented.
 */
#include "player/ItemPoolManager.h"

ItemPool* ItemPoolManager::GetInstance(const PrefabPtr& prefab) {
    PrefabPool(prefab);
    ItemPool* instance = GetPrefabInstance();
    if (instance) instance->transform().SetParent(&transform(), false);
    return instance;
}
