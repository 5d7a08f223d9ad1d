/*
 * Builds the button from two nested panels and hooks a navigator's back event to the UIManager.
 */
#include "content/SettingButton.h"

#include "classroom/UIManager.h"
#include "content/IconArt.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"

using namespace UiKit;

Button& BuildSettingButton(Transform& canvas) {
    Image& settings = Panel(canvas, "SettingButton", kTopRight, {-30, -30}, {110, 110}, Palette::kHudPanel, 55);
    Image& gear = Panel(settings.transform(), "Gear", kCenter, {0, 0}, {70, 70}, Color(1, 1, 1));
    Show(gear, IconArt::Gear());
    // Keeps the gear out of raycasts, so the pointer hits the panel that carries the button.
    gear.raycastTarget = false;
    return MakeButton(settings);
}

void OpenSettingsOnBack(FocusNavigator& nav, UIManager& ui) {
    // The listener holds a Ref, and a null one makes the press do nothing.
    nav.onBack.AddListener([u = Ref<UIManager>(&ui)] {
        if (UIManager* m = u.get()) m->OnSettingButtonClick();
    });
}
