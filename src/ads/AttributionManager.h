#pragma once
// Starts the attribution service with the application's token, logging what its six callbacks
// report.
#include <string>

#include "platform/core/Component.h"

class AttributionManager : public Component {
public:
    std::string appToken;  // a build setting (assets/ads/settings.json)

    void Start() override;
};
