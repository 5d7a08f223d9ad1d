#pragma once
// How the house-ad network behaves, so every fault path can be driven: the share of loads that
// get an ad, how long a load takes, which formats' loads never answer or whose shows fail, what
// the paid values look like, and whether the consent steps report errors.
//
// Text form (the --ads option and the remote configuration's "house_ads"), comma separated:
//   fill=0.8,latency=1.5,hang=rewarded+native,showfail=interstitial,paid=malformed,consent=form-error
// (consent: ok, update-error, form-error, accept-all or reject-all)
// Formats: interstitial, rewarded, banner (the mediation banner), appopen, adaptive, mrec, native,
// nativefull, nativebanner, nativecollap, or all.
#include <set>
#include <string>
#include <string_view>

struct HouseAdSettings {
    enum class Paid { Normal, Malformed, Missing };
    // AcceptAll and RejectAll answer the form at once, as a player would (unattended runs).
    enum class ConsentFault { None, UpdateError, FormError, AcceptAll, RejectAll };

    double fill = 1.0;     // 0 to 1
    double latency = 0.5;  // seconds of real time a load takes
    std::set<std::string, std::less<>> hang, showFail;
    Paid paid = Paid::Normal;
    ConsentFault consent = ConsentFault::None;
    double interstitialLock = 5;      // seconds before an interstitial may be closed
    double rewardedLength = 15;       // seconds a rewarded ad must play to pay
    double launchLock = 3;            // seconds before the launch ad may be closed
    long long revenueMicros = 12000;  // what one impression earns, in millionths of a dollar

    bool Hangs(std::string_view format) const { return hang.count(format) || hang.count("all"); }
    bool ShowFails(std::string_view format) const { return showFail.count(format) || showFail.count("all"); }

    // Applies the text form on top of these values. Bad parts are logged and skipped; returns
    // false when any part was bad.
    bool Parse(std::string_view text);
};
