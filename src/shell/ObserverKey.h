#pragma once
// Topics of the event bus.
#include <string_view>

struct ObserverKey {
    ObserverKey() = delete;
    static constexpr std::string_view MoneyChange = "MoneyChange";
    static constexpr std::string_view SensitivityChange = "SensitivityChange";
    static constexpr std::string_view _5SecRemaining = "5SecRemaining";
    // The ad service had no ad to show; the screen plays its notice.
    static constexpr std::string_view AdsNotReady = "AdsNotReady";
};
