#pragma once
// The way into the settings from a screen: the gear button in its top right corner, and on a HUD
// Escape or B doing what the gear does.
class Button;
class FocusNavigator;
class Transform;
class UIManager;

// The round gear button, 30 units in from the top right corner of `canvas`.
Button& BuildSettingButton(Transform& canvas);
// Escape or B on `nav` opens the settings of `ui`, as its settings button does.
void OpenSettingsOnBack(FocusNavigator& nav, UIManager& ui);
