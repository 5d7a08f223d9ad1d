#include "content/GameContent.h"

#include "content/sounds/GameSounds.h"
#include "platform/physics/LayerMask.h"
#include "shell/GameLayers.h"

void RegisterGameLayers() {
    // A clash is logged by the registry; the layer then keeps its number, only its name is missing.
    for (const GameLayers::Named& l : GameLayers::kAll) LayerMask::RegisterLayer(l.layer, l.name);
}

void RegisterGameContent() {
    RegisterGameSounds();
    RegisterGameLayers();
}
