#pragma once
// Typed access to the saved settings, with each key's default. Booleans are stored as 1 or 0 and
// read as true only when the stored value is exactly 1. Writing the coin balance posts
// "MoneyChange" and writing the look sensitivity posts "SensitivityChange" on the event bus.
#include <functional>
#include <string>
#include <string_view>

class Prefs {
public:
    Prefs() = delete;

    static constexpr float kDefaultSensitivity = 0.55f;

    static int SAVE_MONEY();
    static void SAVE_MONEY(int value);
    static float SAVE_SETTING_SENSITIVITY();
    static void SAVE_SETTING_SENSITIVITY(float value);
    static bool Save_Complete_Tutorial();
    static void Save_Complete_Tutorial(bool value);
    static int Get_Item(int id);
    static void Set_Item(int id, int value);

    // Spends `amount` coins if the balance covers it (writing the balance, so "MoneyChange" is
    // posted even for 0) and calls successAction; otherwise changes nothing and calls failAction.
    // Either action may be empty.
    static void UseMoney(int amount, const std::function<void()>& successAction = {},
                         const std::function<void()>& failAction = {});

    // The 1/0 convention for any boolean key (the sound manager's mute and vibration settings).
    static bool GetBool(std::string_view key, bool def = false);
    static void SetBool(std::string_view key, bool value);

    // "Save.Item." followed by the id in decimal.
    static std::string ItemKey(int id);
};
