/*
 * Logs an event at each enable and displays the seconds it is handed; it runs no countdown itself.
 */
#include "screens/PopupAdsBreak.h"

#include <string>

#include "platform/services/Analytics.h"

void PopupAdsBreak::OnEnable() {
    BasePanel::OnEnable();
    Analytics::Current().LogEvent("POPUP_AD_BREAK");
}

void PopupAdsBreak::SetAdsTimeText(int time) {
    if (Text* t = adsTimeText.get()) t->text(std::to_string(time));
}
