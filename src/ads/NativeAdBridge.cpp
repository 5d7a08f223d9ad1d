/*
 * Runs the shared life of a native-ad bridge, from creating the library object to loading and
 * retrying. Start works in a fixed order and gives up early without a library. The library's
 * messages arrive through OnNativeMessage and pass straight to the subclass's OnCallback, while
 * calls the other way go through Call and CallBool.
 */
#include "ads/NativeAdBridge.h"

#include "ads/RevenueReport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void NativeAdBridge::Start() {
    if (LogsStartSteps()) Log::Info("Here1");
    nativeAdUtils = NativeBridge::Create(LibraryClass());
    if (LogsStartSteps()) Log::Info("Here2");
    if (LogsStartSteps()) Log::Info("Here3");
    if (!nativeAdUtils) return;  // the bridge stays without a library for the run
    // Registered before the keys and the first load, so a message sent in answer to either finds
    // its receiver.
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
    // Counts 0, 1 and 2 each schedule a load; at 3 the call does nothing. Nothing in this class
    // lowers the count, so a new streak needs it set back to 0 elsewhere.
    if (retryCount >= maxRetries) return;
    ++retryCount;
    Invoke([this] { Load(); }, retryDelay);
}

bool NativeAdBridge::ParsePaidMessage(std::string_view message, double& revenue, std::string& currency) {
    return RevenueReport::ParsePaidMessage(message, revenue, currency);
}

double NativeAdBridge::HandlePaid(std::string_view message) {
    return RevenueReport::NativePaid(message);
}
