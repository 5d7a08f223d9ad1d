// The paid figures of the ad SDKs as they arrive: the native-ad library's paid message text, the
// ad network's value (millionths and a currency code) and the mediation SDK's impression record,
// each taken from the fuzzer's bytes and sent through the revenue reports into the analytics and
// attribution files. Nothing may throw or crash, and whatever reaches either service is a finite
// amount of zero or more in a three-letter currency.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzBytes.h"
#include "ads/RevenueReport.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/JsonLinesAnalytics.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}

bool CurrencyLooksRight(const std::string& code) {
    return RevenueReport::IsCurrencyCode(code);
}

bool AmountLooksRight(double v) {
    return std::isfinite(v) && v >= 0;
}

// Checks each record, then writes it as the game does (to /dev/null). The writer keeps its records
// in memory, so each input gets a new one: what one run keeps would look like a leak to the next.
class CheckedAttribution final : public Attribution {
public:
    void Start(const AttributionConfig&) override {}
    void TrackAdRevenue(const AdRevenueRecord& r) override {
        Check(AmountLooksRight(r.revenue) && CurrencyLooksRight(r.currency));
        if (!file) file = std::make_unique<JsonLinesAttribution>("/dev/null");
        file->TrackAdRevenue(r);
    }

    std::unique_ptr<JsonLinesAttribution> file;
};

class CheckedAnalytics final : public Analytics {
public:
    CheckedAnalytics() : Analytics(true, {}), file_("/dev/null", true) {}
    ~CheckedAnalytics() override { JoinWorker(); }

protected:
    void Record(std::string_view name, std::span<const AnalyticsParam> params) override {
        std::vector<AnalyticsParam> copy(params.begin(), params.end());
        for (const AnalyticsParam& p : copy) {
            if (p.name == "value") Check(AmountLooksRight(std::get<double>(p.value)));
            if (p.name == "currency") Check(CurrencyLooksRight(std::get<std::string>(p.value)));
        }
        file_.LogEvent(name, copy);
    }

private:
    JsonLinesAnalytics file_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CheckedAttribution* const attribution = [] {
        Log::SetConsole(false);
        auto a = std::make_unique<CheckedAttribution>();
        CheckedAttribution* raw = a.get();
        Attribution::Install(std::move(a));
        Analytics::Install(std::make_unique<CheckedAnalytics>());
        return raw;
    }();
    FuzzBytes in(data, size);
    switch (in.Byte() % 3) {
        case 0: {
            // The whole rest is the native library's message.
            const std::string message = in.Text(255);
            double revenue = 0;
            std::string currency;
            const bool parsed = RevenueReport::ParsePaidMessage(message, revenue, currency);
            const double reported = RevenueReport::NativePaid(message);
            Check(parsed == (reported >= 0));
            if (parsed) Check(reported == revenue && AmountLooksRight(revenue) && CurrencyLooksRight(currency));
            break;
        }
        case 1: {
            AdValue v;
            v.valueMicros = in.Raw<int64_t>();
            v.currencyCode = in.Text(8);
            const AdValue* value = in.Byte() % 8 == 0 ? nullptr : &v;
            RevenueReport::NetworkToAttribution(value);
            RevenueReport::NetworkToAnalytics(value, "ad_network");
            RevenueReport::MrecToAttribution(value);
            break;
        }
        default: {
            ImpressionRecord r;
            r.revenue = in.Raw<double>();
            r.networkName = in.Text(16);
            r.adUnitId = in.Text(16);
            r.placement = in.Text(16);
            r.adFormat = in.Text(16);
            const ImpressionRecord* impression = in.Byte() % 8 == 0 ? nullptr : &r;
            RevenueReport::MediationToAttribution(impression);
            RevenueReport::MediationToAnalytics(impression, "mediation");
            break;
        }
    }
    attribution->file.reset();
    return 0;
}
