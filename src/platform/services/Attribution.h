#pragma once
// The attribution service: started once with the application's token and its callbacks, then fed
// ad-revenue records. Main thread only.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AdRevenueRecord {
    std::string source;  // the service's identifier of the SDK that served the ad
    double revenue = 0;
    std::string currency;
    std::string network, adUnit, placement;  // optional
};

// Each callback receives the fields the service reports, as "name: value" lines.
struct AttributionConfig {
    std::string appToken;
    std::string environment = "production";
    std::string logLevel = "verbose";
    std::function<void(const std::string&)> attributionChanged, eventTracked, eventTrackingFailed,
        sessionTracked, sessionTrackingFailed, deferredDeeplink;
};

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void Start(const AttributionConfig& config) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;

    // The source identifiers of the two SDK kinds the game reports for.
    static constexpr const char* kSourceMediation = "mediation_sdk";
    static constexpr const char* kSourceAdNetwork = "ad_network_sdk";

    // The process-wide service; until Install, a recorder kept in memory.
    static Attribution& Current();
    static void Install(std::unique_ptr<Attribution> service);
};

// Appends each record as one JSON object a line (the data directory's attribution.jsonl) and keeps
// it in memory; an empty path keeps memory only. Start reports a session and the attribution.
class JsonLinesAttribution final : public Attribution {
public:
    explicit JsonLinesAttribution(std::string path = {});
    ~JsonLinesAttribution() override;

    void Start(const AttributionConfig& config) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;

    bool started() const { return started_; }
    const std::vector<AdRevenueRecord>& records() const { return records_; }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool started_ = false;
    AttributionConfig config_;
    std::vector<AdRevenueRecord> records_;
};
