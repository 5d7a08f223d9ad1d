#pragma once
// The chapter's item panel, built into the HUD the way an editor would: a dark panel at the
// bottom left with one row per catalogue item (picture, name, and a Use, price or ad button),
// slid off the left edge at rest, and the arrow tab on its edge that slides it in and out. It sits
// under the rest of the HUD, so popups cover it.
#include <array>

#include "platform/render/Texture.h"
#include "shell/ObjectType.h"

class ActionUI;
class Button;
class Player;
class RectTransform;
class Scene;
struct ChapterHud;

struct ItemPanelView {
    ActionUI* panel = nullptr;
    Button* actionButton = nullptr;  // the tab
};

ItemPanelView BuildItemPanel(Scene& scene, const ChapterHud& hud, Player& player);
