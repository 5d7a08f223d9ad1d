// Revenue reports: which services hear of each paid impression, under which names, in which
// order, converted how, and in which currency.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

#include "AdsFixture.h"
#include "ads/BannerMrec.h"
#include "ads/NativeAdBridge.h"
#include "ads/NativeBanner.h"

namespace {

// Paid impressions are pushed in by hand through the manager, the medium rectangle and the native
// bridge, then read back from two recorders: analytics events and attribution records. Most checks
// clear the analytics but compare attribution by the growth in its record count, since that list
// is not cleared here. Setup plays past the start of the menu first, so that its own ad traffic
// does not count. The last test shows real house ads instead, to cover the path from a show to its
// report.
class Revenue : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Build("latency=0.2");
        Load("MainMenu");
        Seconds(1);
        // Whatever the menu's first second recorded goes, so later counts start from zero.
        analytics->Clear();
        // The cast holds only while the fixture's JSON-lines attribution is installed. A test that
        // rebuilds the fixture must fetch this pointer again, and one that installs another
        // attribution must not use it afterwards.
        attribution = static_cast<JsonLinesAttribution*>(&Attribution::Current());
    }
    // Names of the last ad_impression's parameters, in order.
    std::string Params() const {
        std::string names;
        for (const RecordedEvent& e : analytics->events())
            if (e.name == "ad_impression") {
                // Starting over at each ad_impression leaves the names of the last one. Each name
                // is followed by a space, so expected strings end in one too.
                names.clear();
                for (const AnalyticsParam& p : e.params) names += p.name + " ";
            }
        return names;
    }
    // Looks in the last ad_impression and gives null when there is none or it lacks that
    // parameter. The result points at recorded data, so use it before the analytics are cleared.
    const AnalyticsParam* Param(const char* name) const {
        const RecordedEvent* last = nullptr;
        for (const RecordedEvent& e : analytics->events())
            if (e.name == "ad_impression") last = &e;
        if (!last) return nullptr;
        for (const AnalyticsParam& p : last->params)
            if (p.name == name) return &p;
        return nullptr;
    }
    size_t records() const { return attribution->records().size(); }
};

TEST_F(Revenue, MediationImpressions) {
    struct Case {
        double revenue;
        bool reported;
    };
    // Zero is a valid amount and is reported to both services; a negative one reaches neither.
    for (const Case c : {Case{-1, false}, Case{0, true}, Case{0.0125, true}}) {
        SCOPED_TRACE(c.revenue);
        analytics->Clear();
        const size_t before = records();
        ImpressionRecord r{c.revenue, "House", "unit-7", "menu", "INTER"};
        Ads().OnMediationRevenuePaid("unit-7", &r);
        EXPECT_EQ(analytics->Count("ad_impression"), c.reported ? 1 : 0);
        EXPECT_EQ(records() - before, c.reported ? 1u : 0u);
        if (!c.reported) continue;
        EXPECT_EQ(Params(), "ad_platform ad_source ad_unit_name ad_format currency value ");
        EXPECT_EQ(std::get<std::string>(Param("ad_platform")->value), Ads().mediationPlatformLabel);
        EXPECT_EQ(std::get<std::string>(Param("ad_source")->value), "House");
        EXPECT_EQ(std::get<double>(Param("value")->value), c.revenue);
        const AdRevenueRecord& rec = attribution->records().back();
        EXPECT_EQ(rec.source, Attribution::kSourceMediation);
        EXPECT_EQ(rec.currency, "USD");
        EXPECT_EQ(rec.network, "House");
        EXPECT_EQ(rec.placement, "menu");
    }
    Ads().OnMediationRevenuePaid("unit", nullptr);  // no record: nothing, and no crash
    // The one event left is from the 0.0125 case, as the analytics were last cleared when that
    // case began.
    EXPECT_EQ(analytics->Count("ad_impression"), 1);
}

TEST_F(Revenue, AdNetworkValuesKeepTheirOwnCurrency) {
    const AdValue euros{2500000, "EUR"};
    Ads().SendNetworkRevenue(&euros);
    EXPECT_EQ(Params(), "ad_source ad_format currency value ");
    EXPECT_EQ(std::get<std::string>(Param("ad_format")->value), "app_open");
    EXPECT_EQ(std::get<std::string>(Param("currency")->value), "EUR");
    // The expected value repeats the conversion in float and widens it afterwards. The comparison
    // is exact, so doing the product in double here could differ in the last digits.
    EXPECT_EQ(std::get<double>(Param("value")->value), static_cast<double>(2500000.f * 0.000001f));
    EXPECT_NEAR(attribution->records().back().revenue, 2.5, 1e-6);
    EXPECT_EQ(attribution->records().back().currency, "EUR");
    EXPECT_EQ(attribution->records().back().source, Attribution::kSourceAdNetwork);

    analytics->Clear();
    const size_t before = records();
    Ads().bannerMRec->sendRevenueToAttribution(&euros);
    EXPECT_EQ(analytics->Count("ad_impression"), 0) << "the medium rectangle reports to attribution only";
    // Growth by exactly one also shows that the rectangle does not report the same payment twice.
    ASSERT_EQ(records(), before + 1);
    EXPECT_NEAR(attribution->records().back().revenue, 2.5, 1e-6);
    EXPECT_EQ(attribution->records().back().currency, "EUR");
    Ads().SendNetworkRevenue(nullptr);
    EXPECT_EQ(records(), before + 1);
}

TEST_F(Revenue, NativePaidMessages) {
    NativeBanner& bridge = *Ads().nativeBanner;
    struct Case {
        const char* message;
        bool reported;
    };
    // What strtod would take but is no amount (a sign, spaces, hex, NaN, infinity), and currencies
    // that are not three capital letters (the last one not even UTF-8), are dropped.
    for (const Case c : {Case{"1500|USD", true}, Case{"1500", false}, Case{"1|2|USD", false},
                         Case{"abc|USD", false}, Case{"|USD", false}, Case{"nan|USD", false},
                         Case{"inf|USD", false}, Case{"1e999|USD", false}, Case{"-1500|USD", false},
                         Case{" 1500|USD", false}, Case{"0x10|USD", false}, Case{"1500|", false},
                         Case{"1500|usd", false}, Case{"1500|US", false}, Case{"1500|\xff\xfe\"", false},
                         Case{"2500000|EUR", true}}) {
        SCOPED_TRACE(c.message);
        analytics->Clear();
        capture->Clear();
        const size_t before = records();
        // The message enters as text, the way the native side delivers it: an amount in
        // millionths, a bar, then the currency. "1500|USD" is thus 0.0015 dollars.
        bridge.OnNativeMessage("OnAdPaidEvent", c.message);
        EXPECT_EQ(records() - before, c.reported ? 1u : 0u);
        EXPECT_EQ(analytics->Count("ad_impression"), c.reported ? 1 : 0);
        if (!c.reported) {
            // A dropped message must still leave a trace in the log, so a silent drop fails here.
            EXPECT_TRUE(capture->Contains(LogLevel::Warning, "OnAdPaidEvent received"));
            continue;
        }
        EXPECT_EQ(Params(), "ad_platform currency value ");
        EXPECT_EQ(std::get<std::string>(Param("ad_platform")->value), "nativeAd");
        double value = 0;
        std::string currency;
        // Parsing the message again with the bridge's own parser shows that the amount and
        // currency are passed on unchanged. It cannot show that the parser converts correctly; the
        // fixed number after the loop does that.
        ASSERT_TRUE(NativeAdBridge::ParsePaidMessage(c.message, value, currency));
        EXPECT_EQ(std::get<double>(Param("value")->value), value);
        EXPECT_EQ(attribution->records().back().currency, currency);
    }
    // 2500000 millionths are 2.5. This reads the event left by the last case, so the list must end
    // with a message that is reported.
    EXPECT_EQ(std::get<double>(Param("value")->value), 2.5);
}

TEST_F(Revenue, MalformedValuesFromTheSdksAreDroppedWithAWarning) {
    struct Case {
        const char* name;
        double mediationRevenue;
        bool mediationWarns;  // a negative revenue is the SDK's "no figure": silent
        AdValue networkValue;
    };
    // Each row pairs a bad mediation revenue with an unrelated bad network value. Minus infinity
    // counts as negative and so stays silent, while plus infinity warns. The last currency is
    // three bytes long, so a check of length alone would let it through.
    const Case cases[] = {
        {"not a number", std::nan(""), true, {-1, "USD"}},
        {"infinite", std::numeric_limits<double>::infinity(), true, {1500, "usd"}},
        {"a sign for a currency", -std::numeric_limits<double>::infinity(), false, {1500, "\xe2\x82\xac"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->Clear();
        capture->Clear();
        const size_t before = records();
        ImpressionRecord r{c.mediationRevenue, "House", "unit-7", "menu", "INTER"};
        Ads().OnMediationRevenuePaid("unit-7", &r);
        Ads().SendNetworkRevenue(&c.networkValue);
        Ads().bannerMRec->sendRevenueToAttribution(&c.networkValue);
        // Three reports were attempted, one by mediation and two with the network value, and none
        // may leave a record.
        EXPECT_EQ(records(), before);
        EXPECT_EQ(analytics->Count("ad_impression"), 0);
        EXPECT_TRUE(capture->Contains(LogLevel::Warning, "Ads: an ad paid a malformed value"));
        // Compared both ways: the warning must appear for a malformed revenue and must be absent
        // for a negative one.
        EXPECT_EQ(capture->Contains(LogLevel::Warning, "Ads: a mediation impression paid a revenue"),
                  c.mediationWarns);
    }
    // An ad network value without a currency code is in dollars.
    const AdValue bare{1500, ""};
    Ads().SendNetworkRevenue(&bare);
    ASSERT_FALSE(attribution->records().empty());
    EXPECT_EQ(attribution->records().back().currency, "USD");
}

TEST_F(Revenue, NamesThatAreNotUtf8AreWrittenNotThrownOn) {
    const std::string path = testing::TempDir() + "/attribution-names.jsonl";
    // A file left by an earlier run could supply the first line read below and hide a failure to
    // write.
    std::remove(path.c_str());
    Attribution::Install(std::make_unique<JsonLinesAttribution>(path));
    ImpressionRecord r{0.5, "Net\xff\xfework", "unit\xc3", "menu", "INTER"};
    EXPECT_NO_THROW(Ads().OnMediationRevenuePaid("unit", &r));
    // The file's writer is replaced before the file is read and removed.
    Attribution::Install(nullptr);
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // Only the amount is looked for, so the test does not fix how the bad bytes in the names are
    // written.
    EXPECT_NE(line.find("\"revenue\":0.5"), std::string::npos) << line;
    std::remove(path.c_str());
}

TEST_F(Revenue, ShownAdsReportAndMalformedValuesAreDropped) {
    // A whole interstitial from the house network: one report each way.
    Ads().ShowInterstitial({});
    Frames(2);
    EXPECT_EQ(analytics->Count("ad_impression"), 1);
    // The interstitial, and any ad that follows it, is played out before the fixture is taken
    // down.
    PlayClosingAds(12);
    TearDown();
    // The base setup is called directly because this class's own would build the network with
    // well-formed payments. The steps after it repeat the rest of that setup.
    AdsTest::SetUp();
    Build("latency=0.2,paid=malformed");
    Load("MainMenu");
    Seconds(1);
    analytics->Clear();
    attribution = static_cast<JsonLinesAttribution*>(&Attribution::Current());
    const size_t before = records();
    Ads().ShowInterstitial({});  // mediation revenue -1
    Frames(2);
    EXPECT_EQ(analytics->Count("ad_impression"), 0);
    EXPECT_EQ(records(), before);
    PlayClosingAds(12);
    // The adaptive banner's impression pays -1 millionths.
    ASSERT_TRUE(Ads().bannerAdLoaded);
    Ads().ShowBannerAll();
    Seconds(1);
    ASSERT_TRUE(Net().bottomBanner->visible());
    EXPECT_EQ(analytics->Count("ad_impression"), 0);
    EXPECT_EQ(records(), before);
}

}  // namespace
