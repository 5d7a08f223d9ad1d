#pragma once
// The boss fight's screen, laid out for a 16:9 phone (canvas 1920x1080): the boss's bar with her
// hit points at the top, the fighters' panels down the left (hearts, or the revive countdown while
// a fighter is down), the movement joystick bottom left, the grab, throw and jump buttons bottom
// right, the red hurt flash, the knock-out wipe, the settings and the coin counter top right, then
// the settings, victory and defeat popups and their loading overlay. Wired into a UIManager and
// its BF1UI the way an editor would; the defeat's revive hooks are left to the scene.
#include <string>
#include <vector>

class BF1UI;
class Button;
class FocusNavigator;
class GameObject;
class Joystick;
class PopupFailed;
class Scene;
class ScreenTransition;
class UIManager;

struct BossFightHud {
    UIManager* ui = nullptr;
    BF1UI* fight = nullptr;
    GameObject* fightRoot = nullptr;  // hidden while a cut scene plays
    Joystick* joystick = nullptr;
    ScreenTransition* transition = nullptr;
    Button* grabButton = nullptr;
    GameObject* grabAdIcon = nullptr;
    Button* throwButton = nullptr;
    Button* jumpButton = nullptr;
    Button* settingButton = nullptr;
    FocusNavigator* navigator = nullptr;  // the HUD's keys; a popup's navigator takes over
    PopupFailed* popupFailed = nullptr;
};

// One panel per fighter, in this order, with these ids; the first is the player's.
BossFightHud BuildBossFightHud(Scene& scene, const std::vector<std::string>& fighterNames,
                               const std::vector<int>& ids);
