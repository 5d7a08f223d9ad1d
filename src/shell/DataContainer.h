#pragma once
// The scene's item catalogue, one per scene. The classmates draw random items from it and the
// item panel makes one row per record, in its order; it is filled when the scene is built and
// never changed.
#include <vector>

#include "shell/ActionItemData.h"
#include "shell/GameSingleton.h"

class DataContainer : public GameSingleton<DataContainer> {
public:
    std::vector<ActionItemData> Items;
};
