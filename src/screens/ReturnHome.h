#pragma once
// The popups' way back to the main menu: the popup's banner goes, the game runs again, the menu
// loads behind the overlay and the ad service may show an interstitial on the way.
class LoadingCanvas;

namespace ReturnHome {
// Victory and defeat: click first, then the time scale.
void FromPopup(LoadingCanvas* overlay);
// Settings: the time scale first, then the click.
void FromSettings(LoadingCanvas* overlay);
}  // namespace ReturnHome
