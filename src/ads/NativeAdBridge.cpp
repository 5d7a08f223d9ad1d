#include "ads/NativeAdBridge.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"

void NativeAdBridge::Start() {
    if (LogsStartSteps()) Log::Info("Here1");
    nativeAdUtils = NativeBridge::Create(LibraryClass());
    if (LogsStartSteps()) Log::Info("Here2");
    if (LogsStartSteps()) Log::Info("Here3");
    if (!nativeAdUtils) return;  // the bridge stays without a library for the run
    NativeBridge::Register(objectName(), this);
    CallSetupNativeKey(nativeKeys);
    Load();
    AfterStart();
}

void NativeAdBridge::OnDestroy() {
    NativeBridge::Unregister(objectName(), this);
}

const std::string& NativeAdBridge::objectName() const {
    return gameObject().name();
}

void NativeAdBridge::Call(std::string_view method, std::initializer_list<NativeArg> args) {
    if (nativeAdUtils) nativeAdUtils->Call(method, std::span<const NativeArg>(args.begin(), args.size()));
}

bool NativeAdBridge::CallBool(std::string_view method) {
    return nativeAdUtils && nativeAdUtils->CallBool(method);
}

void NativeAdBridge::CallSetupNativeKey(const std::string& keys) {
    Call("setupNativeKey", {NativeActivity{}, keys});
}

void NativeAdBridge::OnNativeMessage(std::string_view method, std::string_view argument) {
    OnCallback(method, argument);
}

void NativeAdBridge::Retry() {
    if (retryCount >= maxRetries) return;
    ++retryCount;
    Invoke([this] { Load(); }, retryDelay);
}

bool NativeAdBridge::ParsePaidMessage(std::string_view message, double& revenue, std::string& currency) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (;;) {
        const size_t bar = message.find('|', from);
        parts.push_back(
            message.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
    if (parts.size() != 2) {
        Log::Warning("OnAdPaidEvent received malformed message: " + std::string(message));
        return false;
    }
    const std::string number(parts[0]);
    char* end = nullptr;
    errno = 0;
    const double micros = std::strtod(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size() || errno == ERANGE) {
        Log::Warning("OnAdPaidEvent received a value that is not a number: " + std::string(message));
        return false;
    }
    revenue = micros / 1000000.0;
    currency = std::string(parts[1]);
    return true;
}

double NativeAdBridge::HandlePaid(std::string_view message) {
    double revenue = 0;
    std::string currency;
    if (!ParsePaidMessage(message, revenue, currency)) return -1;
    AdRevenueRecord r;
    r.source = Attribution::kSourceAdNetwork;
    r.revenue = revenue;
    r.currency = currency;
    Attribution::Current().TrackAdRevenue(r);
    Analytics::Current().LogEvent("ad_impression",
                                  {{"ad_platform", "nativeAd"}, {"currency", currency}, {"value", revenue}});
    return revenue;
}
