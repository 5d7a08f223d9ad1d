/*
 * Creates, places, loads and shows one medium-rectangle banner through the ad network. Load does
 * the whole preparation: it makes a new view, attaches the handlers and then requests an ad, while
 * ShowMrec and HideMrec act on whichever view is current. The network pointer must be set before
 * Load, or no view is created. Paid events go on to the revenue report.
 */
#include "ads/BannerMrec.h"

#include <cstdio>

#include "ads/RevenueReport.h"
#include "platform/core/Log.h"

// Works in pixels and divides by the scale at the end. On a 1080 x 1920 screen at 320 dpi the
// scale is 2 and a 300 x 250 dp banner is 600 x 500 pixels, so x = (1080 - 600 - 90) / 2 = 195 and
// y = (960 - 250 - 50) / 2 = 330.
void BannerMrec::Position(const ScreenMetrics& screen, AdSize size, int& x, int& y) {
    const float scale = screen.dpi / 160.f;
    const float heightPx = screen.dpi * static_cast<float>(size.heightDp) / 160.f;
    const float widthPx = screen.dpi * static_cast<float>(size.widthDp) / 160.f;
    y = static_cast<int>((static_cast<float>(screen.heightPx / 2) - heightPx * 0.5f - 50.f) / scale);
    x = static_cast<int>((static_cast<float>(screen.widthPx) - widthPx - 90.f) / scale);
}

// Without a network the density is taken as 160, where one pixel is one dp. At 320 dpi, 90 pixels
// give 45.
float BannerMrec::ConvertPixelsToDP(float pixels) const {
    const float dpi = network ? network->screen().dpi : 160.f;
    return pixels / (dpi / 160.f);
}

float BannerMrec::dpToPx(float dp) const {
    const float dpi = network ? network->screen().dpi : 160.f;
    return dpi * dp / 160.f;
}

void BannerMrec::CreateBannerView() {
    Log::Info("Creating banner view");
    // The old view is hidden while _bannerView still points to it; after the assignment below
    // HideMrec reaches only the new one.
    if (_bannerView) HideMrec();  // replaced, not destroyed
    if (!network) return;
    const AdSize size = network->MediumRectangle();
    Position(network->screen(), size, xPosition, yPosition);
    char line[64];
    std::snprintf(line, sizeof line, "X Position: %d, Y Position: %d", xPosition, yPosition);
    Log::Info(line);
    _bannerView = network->CreateBannerAt(_adUnitId, size, xPosition, yPosition);
    // Attached before Load requests an ad, so no event of that request can arrive without a
    // handler.
    ListenToAdEvents();
}

void BannerMrec::Load() {
    CreateBannerView();
    if (!_bannerView) return;
    Log::Info("Loading banner Mrec.");
    _bannerView->Load({});
}

void BannerMrec::ShowMrec() {
    if (_bannerView) _bannerView->Show();
}

void BannerMrec::HideMrec() {
    Log::Info("Hide Mrec");
    if (_bannerView) _bannerView->Hide();
}

void BannerMrec::ListenToAdEvents() {
    BannerView* view = _bannerView.get();
    if (!view) return;
    // The handlers live inside the view, so they look it up through the component. Capturing the
    // shared pointer would make the view own itself and never be freed. The component may be gone
    // when an event comes, hence the test in each handler that uses it.
    const Ref<BannerMrec> self(this);
    view->onLoaded = [self] {
        BannerMrec* m = self.get();
        if (!m || !m->_bannerView) return;
        Log::Info("Banner view loaded an ad with response : " + m->_bannerView->ResponseInfo());
        char line[64];
        std::snprintf(line, sizeof line, "Banner Position: x=%d, y=%d", m->xPosition, m->yPosition);
        Log::Info(line);
    };
    view->onFailedToLoad = [](const std::string& error) {
        Log::Error("Banner view failed to load an ad with error : " + error);
    };
    view->events.onPaid = [self](const AdValue* v) {
        if (v) Log::Info("Banner view paid " + std::to_string(v->valueMicros) + " " + v->currencyCode + ".");
        if (BannerMrec* m = self.get()) m->sendRevenueToAttribution(v);
    };
    view->events.onImpression = [] { Log::Info("Banner view recorded an impression."); };
    view->events.onClicked = [] { Log::Info("Banner view was clicked."); };
    view->events.onOpened = [] { Log::Info("Banner view full screen content opened."); };
    view->events.onClosed = [] { Log::Info("Banner view full screen content closed."); };
}

void BannerMrec::sendRevenueToAttribution(const AdValue* value) {
    RevenueReport::MrecToAttribution(value);
}
