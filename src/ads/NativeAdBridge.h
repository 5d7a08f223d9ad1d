#pragma once
// What the three bridges to the native-ad library share: the library object (every operation does
// nothing, and every query answers false, without one), its keys, the load retries (3 per streak
// of failures, 10 seconds apart) and the paid message ("<micros>|<currency>").
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/services/NativeBridge.h"

class NativeAdBridge : public Component, public NativeReceiver {
public:
    static constexpr int maxRetries = 3;

    std::unique_ptr<NativeObject> nativeAdUtils;
    std::string nativeKeys;
    int retryCount = 0;
    float retryDelay = 10;

    void Start() override;
    void OnDestroy() override;

    void CallSetupNativeKey(const std::string& keys);
    void OnNativeMessage(std::string_view method, std::string_view argument) override;

    // Splits a paid message; false (with the warning) when it is malformed.
    static bool ParsePaidMessage(std::string_view message, double& revenue, std::string& currency);

protected:
    virtual const char* LibraryClass() const = 0;
    virtual void Load() = 0;
    virtual const char* LoadName() const = 0;
    virtual bool LogsStartSteps() const { return true; }
    virtual void AfterStart() {}
    virtual void OnCallback(std::string_view method, std::string_view argument) = 0;
    // Retry, as the three bridges do it.
    void Retry();
    // The paid message: the revenue report. Returns the revenue, or a negative value when nothing
    // was reported.
    double HandlePaid(std::string_view message);
    void Call(std::string_view method, std::initializer_list<NativeArg> args);
    bool CallBool(std::string_view method);
    const std::string& objectName() const;
};
