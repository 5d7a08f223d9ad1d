#pragma once
// The medium-rectangle banner of the ad network, shown by popups while they are open. Its centre
// sits 50 pixels above the middle of the screen and its right edge 90 pixels from the screen's.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/AdNetworkSdk.h"

class BannerMrec : public Component {
public:
    std::shared_ptr<BannerView> _bannerView;
    std::string _adUnitId;
    int xPosition = 0, yPosition = 0;  // density-independent pixels, top-left corner
    AdNetworkSdk* network = nullptr;

    void Load();
    void ShowMrec();
    void HideMrec();
    void CreateBannerView();
    float ConvertPixelsToDP(float pixels) const;
    float dpToPx(float dp) const;
    // The top-left corner for a w x h (dp) banner on this screen.
    static void Position(const ScreenMetrics& screen, AdSize size, int& x, int& y);
    void sendRevenueToAttribution(const AdValue* value);

private:
    void ListenToAdEvents();
};
