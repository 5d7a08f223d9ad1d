#pragma once
// The first-run tutorial of a chapter, on its own canvas over the HUD: the pages popup
// (PopupTutorial), the dimming overlay, and the highlight markers on the item panel's tab (to open
// it, and later to close it) and on the throw button. The panel lights its first row itself.
class Scene;
class Tutorial;
struct ChapterHud;
struct ItemPanelView;

Tutorial& BuildTutorial(Scene& scene, const ChapterHud& hud, const ItemPanelView& items);
