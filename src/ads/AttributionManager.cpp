/*
 * Fills in the attribution settings and starts the service, with every callback writing its fields
 * to the log.
 */
#include "ads/AttributionManager.h"

#include "platform/core/Log.h"
#include "platform/services/Attribution.h"

void AttributionManager::Start() {
    AttributionConfig config;
    config.appToken = appToken;
    config.environment = "production";
    config.logLevel = "verbose";
    // Makes one callback per label. The callback keeps only the pointer, so the label must outlive
    // it, as a string literal does.
    auto logger = [](const char* what) {
        return [what](const std::string& fields) {
            Log::Info(std::string("Attribution: ") + what + "\n" + fields);
        };
    };
    config.attributionChanged = logger("attribution changed");
    config.eventTracked = logger("event tracked");
    config.eventTrackingFailed = logger("event tracking failed");
    config.sessionTracked = logger("session tracked");
    config.sessionTrackingFailed = logger("session tracking failed");
    config.deferredDeeplink = logger("deferred deep link");
    Attribution::Current().Start(config);
}
