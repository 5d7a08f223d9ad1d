// VAST responses from a server of the test's own on 127.0.0.1: an InLine ad and a wrapper chain
// read to the end, and every way a response can go wrong ending in a clear failure with its VAST
// error code, within the time the load may take.
#if ENGINE_HAS_VAST

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/services/ImageDecode.h"
#include "platform/services/VastDocument.h"
#include "platform/services/VastLoader.h"
#include "platform/services/VastPinger.h"
#include "support/LocalHttpServer.h"

#include "support/VastSamples.h"

namespace {
using namespace vast_samples;

// Each test here registers its documents on the local server and calls Run, which loads one tag
// with the fixture's options and times it. Links inside the samples are built from base, so
// wrappers, images and tracking lead back to the same server, and its list of paths shows what the
// loader asked for.
class VastLoad : public ::testing::Test {
protected:
    void SetUp() override {
        base = server.Url("");
        // The image the sample ads point to. After the body, a Reply takes a delay in
        // milliseconds, a flag that cuts the transfer short and a flag that never answers, as the
        // broken cases further down use them.
        server.Route("/ad.png", {200, Encoded(false), 0, false, false, "", "image/png"});
        // The limits are nested: one request may take 800 ms, the whole load 1500 ms, so a single
        // stalled request fails on its own limit before the total runs out.
        options.fetch.connectTimeoutMs = 500;
        options.fetch.timeoutMs = 800;
        options.totalTimeoutMs = 1500;
    }
    VastLoadedAd Run(const std::string& path = "/tag") {
        const auto start = std::chrono::steady_clock::now();
        VastLoadedAd r = LoadVastAd(server.Url(path), options);
        elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        return r;
    }
    LocalHttpServer server;
    std::string base;
    VastLoadOptions options;
    long long elapsedMs = 0;
};

TEST_F(VastLoad, AnInLineAdComesWithItsImageTrackingAndPricing) {
    server.Route("/tag", {200, InLine(base)});
    const VastLoadedAd r = Run();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.ad.id, "inline-1");
    EXPECT_EQ(r.ad.title, "Summer sale");
    EXPECT_EQ(r.ad.impressions, std::vector<std::string>{base + "/impression"});
    ASSERT_EQ(r.ad.tracking.size(), 2u);
    EXPECT_EQ(r.ad.tracking[1].event, "complete");
    EXPECT_EQ(r.ad.clickThrough, "https://example.com/sale");
    EXPECT_DOUBLE_EQ(r.ad.durationSeconds, 12);
    EXPECT_TRUE(r.ad.pricing.present);
    EXPECT_EQ(r.ad.pricing.model, "cpm");
    EXPECT_EQ(r.ad.pricing.currency, "EUR");
    EXPECT_DOUBLE_EQ(r.ad.pricing.value, 2.5);
    EXPECT_EQ(r.image.width, 300);
    EXPECT_EQ(SniffImageType(r.imageBytes), "image/png");
    // Just two requests, in this order: loading an ad must not call its impression or tracking
    // URLs.
    EXPECT_EQ(server.paths(), (std::vector<std::string>{"/tag", "/ad.png"}));
}

TEST_F(VastLoad, AWrapperChainAddsItsTrackingAheadOfTheInLineAd) {
    server.Route("/tag", {200, Wrapper(base, "/w2", "w1")});
    server.Route("/w2", {200, Wrapper(base, "/inline", "w2")});
    server.Route("/inline", {200, InLine(base)});
    const VastLoadedAd r = Run();
    ASSERT_TRUE(r.ok) << r.error;
    // Two wrappers and the InLine document. Their URLs are joined from the outermost inwards, so
    // w1 comes before w2 and the ad's own come last.
    EXPECT_EQ(r.documents, 3);
    EXPECT_EQ(r.ad.impressions,
              (std::vector<std::string>{base + "/impression-w1", base + "/impression-w2", base + "/impression"}));
    std::vector<std::string> starts;
    for (const VastTracking& t : r.ad.tracking)
        if (t.event == "start") starts.push_back(t.url);
    EXPECT_EQ(starts, (std::vector<std::string>{base + "/start-w1", base + "/start-w2", base + "/start"}));
    EXPECT_EQ(r.errorUrls.size(), 3u) << "every Error URL on the way is kept for a later error";
}

TEST_F(VastLoad, EveryBrokenResponseFailsWithItsCodeAndInTime) {
    const std::string big(300 * 1024, ' ');
    // Served under the PNG's path: the download succeeds but the bytes are of another type, so the
    // case ends as an unsupported resource and not as a fetch error.
    const std::string pngAsGif = "GIF89a" + std::string(40, 'x');
    // A code of 0 means no VAST error applies: the first tag brought no usable document or no ad,
    // which counts as no fill. Once a document is malformed, or an ad or wrapper was found, a code
    // is expected and noFill is false.
    struct Case {
        const char* name;
        std::map<std::string, LocalHttpServer::Reply> routes;
        int code;
        bool noFill;
    };
    // The same fault is judged by where it happens. A reply delayed 3000 ms overruns the 800 ms
    // request limit: on the first tag that is no fill with code 0, behind a wrapper it is
    // kWrapperTimeout.
    const Case cases[] = {
        {"HTTP 500", {{"/tag", {500, InLine(base)}}}, 0, true},
        {"slow past the timeout", {{"/tag", {200, InLine(base), 3000}}}, 0, true},
        {"never answers", {{"/tag", {200, "", 0, false, true}}}, 0, true},
        {"cut short in transfer", {{"/tag", {200, InLine(base), 0, true}}}, 0, true},
        {"oversized", {{"/tag", {200, "<VAST version=\"4.0\">" + big + "</VAST>"}}}, 0, true},
        {"empty: no fill", {{"/tag", {200, "<VAST version=\"4.0\"/>"}}}, 0, true},
        {"truncated XML", {{"/tag", {200, InLine(base).substr(0, 400)}}}, VastDocument::kXmlParseError, false},
        {"not VAST", {{"/tag", {200, "<html><body>hello</body></html>"}}}, VastDocument::kSchemaError, false},
        {"JSON", {{"/tag", {200, R"({"VAST": 4})"}}}, VastDocument::kXmlParseError, false},
        {"wrapper loop", {{"/tag", {200, Wrapper(base, "/w2", "w1")}}, {"/w2", {200, Wrapper(base, "/tag", "w2")}}},
         VastDocument::kWrapperError, false},
        {"wrapper to itself", {{"/tag", {200, Wrapper(base, "/tag", "w1")}}}, VastDocument::kWrapperError, false},
        {"too many wrappers",
         {{"/tag", {200, Wrapper(base, "/a", "w0")}},
          {"/a", {200, Wrapper(base, "/b", "a")}},
          {"/b", {200, Wrapper(base, "/c", "b")}},
          {"/c", {200, Wrapper(base, "/inline", "c")}},
          {"/inline", {200, InLine(base)}}},
         VastDocument::kWrapperLimit, false},
        {"slow wrapped tag", {{"/tag", {200, Wrapper(base, "/w2", "w1")}}, {"/w2", {200, InLine(base), 3000}}},
         VastDocument::kWrapperTimeout, false},
        {"wrapped tag fails", {{"/tag", {200, Wrapper(base, "/w2", "w1")}}, {"/w2", {404, ""}}},
         VastDocument::kWrapperError, false},
        {"no ad after the wrapper", {{"/tag", {200, Wrapper(base, "/w2", "w1")}}, {"/w2", {200, "<VAST/>"}}},
         VastDocument::kNoAdAfterWrapper, false},
        {"a video only",
         {{"/tag", {200, InLine(base, "", "<StaticResource creativeType=\"video/mp4\">" + base + "/v.mp4</StaticResource>")}}},
         VastDocument::kNoSupportedResource, false},
        {"an HTML creative",
         {{"/tag", {200, InLine(base, "", "<HTMLResource><![CDATA[<script>alert(1)</script>]]></HTMLResource>")}}},
         VastDocument::kNoSupportedResource, false},
        {"an image that is not one", {{"/tag", {200, InLine(base)}}, {"/ad.png", {200, pngAsGif}}},
         VastDocument::kNoSupportedResource, false},
        {"an image that is gone", {{"/tag", {200, InLine(base)}}, {"/ad.png", {404, ""}}},
         VastDocument::kNonLinearFetchError, false},
        {"an image that is too big", {{"/tag", {200, InLine(base)}}, {"/ad.png", {200, "\x89PNG\r\n\x1a\n" + big}}},
         VastDocument::kNonLinearFetchError, false},
    };
    // With a limit of 3, the chain /tag, /a, /b, /c holds four wrappers and must fail although an
    // InLine ad follows. The image limit is 65536 bytes, which the 307200 blanks of big overrun.
    options.maxWrappers = 3;
    options.maxImageBytes = 64 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Routes stay on the server from case to case. Leftovers do not matter because each case
        // sets /tag and the further tags it leads to; only the image is shared, so it is put back
        // at the end of each round.
        for (const auto& [path, reply] : c.routes) server.Route(path, reply);
        const VastLoadedAd r = Run();
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty()) << "a reason for the log";
        EXPECT_EQ(r.errorCode, c.code) << r.error;
        EXPECT_EQ(r.noFill, c.noFill) << r.error;
        // These codes come after a document has been read, so its Error URLs must have been
        // collected; with unreadable XML there may be none.
        if (c.code >= 300) {
            EXPECT_FALSE(r.errorUrls.empty()) << "someone to tell";
        }
        // 1500 + 700 = 2200 ms leaves room for a busy machine yet stays under the 3000 ms delay,
        // so waiting out a slow reply would be caught.
        EXPECT_LT(elapsedMs, options.totalTimeoutMs + 700) << "the load ends in its time";
        server.Route("/ad.png", {200, Encoded(false), 0, false, false, "", "image/png"});
    }
}

TEST_F(VastLoad, HostileContentIsLeftOut) {
    // Local files, scripts, entities of the document's own, and a flood of URLs: none is followed.
    const std::string evil = R"(<?xml version="1.0"?>
<!DOCTYPE VAST [<!ENTITY xxe SYSTEM "file:///etc/passwd"><!ENTITY a "aaaaaaaaaa">]>
<VAST version="4.0"><Ad id="x"><InLine><AdTitle>&xxe;&a;</AdTitle>
  <Impression>file:///etc/passwd</Impression><Impression>javascript:alert(1)</Impression>
  <Impression>http://bad host/with space</Impression>
  <Pricing model="CPM" currency="EUR">NaN</Pricing>
  <Creatives><Creative><CompanionAds>
    <Companion width="99999999" height="-5"><StaticResource creativeType="image/png">file:///etc/passwd</StaticResource></Companion>
    <Companion width="300" height="250"><StaticResource creativeType="IMAGE/PNG">{B}/ad.png</StaticResource>
      <CompanionClickThrough>javascript:alert(1)</CompanionClickThrough></Companion>
  </CompanionAds></Creative></Creatives>)" +
                             [&] {
                                 std::string many;
                                 for (int i = 0; i < 200; ++i) many += "<Impression>{B}/i" + std::to_string(i) + "</Impression>";
                                 return many;
                             }() +
                             "</InLine></Ad></VAST>";
    std::string xml = evil;
    // The server's address is known only at run time, so it replaces {B} here. The search resumes
    // at the inserted text, which ends because base holds no {B}.
    for (size_t at = xml.find("{B}"); at != std::string::npos; at = xml.find("{B}", at)) xml.replace(at, 3, base);
    server.Route("/tag", {200, xml});
    const VastLoadedAd r = Run();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.ad.title.find("root"), std::string::npos) << "no file was read into the ad";
    EXPECT_EQ(r.ad.impressions.size(), VastDocument::kMaxUrls) << "only http(s), and only so many";
    for (const std::string& u : r.ad.impressions) EXPECT_EQ(u.rfind(base, 0), 0u) << u;
    // The first companion has a file URL and impossible sizes; the second wins, its upper-case
    // type accepted.
    EXPECT_EQ(r.image.url, base + "/ad.png");
    EXPECT_TRUE(r.image.clickThrough.empty());
    EXPECT_FALSE(r.ad.pricing.present);
    EXPECT_FALSE(r.notes.empty()) << "what was left out is said";
}

TEST(VastDocumentPricing, OnlyAModelACurrencyAndASaneNumberCount) {
    struct Case {
        const char* pricing;
        bool present;
        double value;
    };
    // A currency is three capital letters and a model must be named; spaces around the number are
    // fine. 1e400 exceeds a double, and 2,5 is not read as 2.
    for (const Case c : {Case{R"(<Pricing model="cpm" currency="USD">0.8</Pricing>)", true, 0.8},
                         Case{R"(<Pricing model="CPC" currency="JPY"> 120 </Pricing>)", true, 120},
                         Case{R"(<Pricing model="CPM" currency="USD">-1</Pricing>)", false, 0},
                         Case{R"(<Pricing model="CPM" currency="USD">1e400</Pricing>)", false, 0},
                         Case{R"(<Pricing model="CPM" currency="USD">2,5</Pricing>)", false, 0},
                         Case{R"(<Pricing model="CPM" currency="eur">2</Pricing>)", false, 0},
                         Case{R"(<Pricing model="CPM" currency="EURO">2</Pricing>)", false, 0},
                         Case{R"(<Pricing currency="USD">2</Pricing>)", false, 0},
                         Case{R"(<Pricing model="CPM" currency="USD"><b>2</b></Pricing>)", false, 0}}) {
        SCOPED_TRACE(c.pricing);
        const VastDocument d = VastDocument::Parse(std::string("<VAST><Ad><InLine>") + c.pricing + "</InLine></Ad></VAST>");
        // Bad pricing costs only the pricing: document and ad stay valid.
        ASSERT_TRUE(d.ok);
        ASSERT_EQ(d.ads.size(), 1u);
        EXPECT_EQ(d.ads[0].pricing.present, c.present);
        if (c.present) {
            EXPECT_DOUBLE_EQ(d.ads[0].pricing.value, c.value);
        }
    }
}

TEST(VastMacros, ErrorCodeAndCacheBusterAreFilledIn) {
    // 42 is padded to eight digits, and both ERRORCODE places are filled.
    EXPECT_EQ(ExpandVastMacros("http://a/e?c=[ERRORCODE]&r=[CACHEBUSTING]&c2=[ERRORCODE]", 303, 42),
              "http://a/e?c=303&r=00000042&c2=303");
}

TEST(ImageDecodeTest, DecodesPngAndJpegAndRefusesTheRest) {
    for (bool jpeg : {false, true}) {
        const DecodedImage img = DecodeImage(Encoded(jpeg, 6, 3));
        ASSERT_TRUE(img.ok()) << img.error;
        EXPECT_EQ(img.width, 6);
        EXPECT_EQ(img.height, 3);
        EXPECT_EQ(img.rgba.size(), 6u * 3 * 4);
    }
    EXPECT_FALSE(DecodeImage("GIF89a......").ok());
    EXPECT_FALSE(DecodeImage("").ok());
    // A valid PNG claiming 6000 x 6000 pixels is refused from its header, not allocated.
    std::string huge = Encoded(false, 1, 1);
    // Width and height are big-endian four-byte numbers at offsets 16 and 20 of a PNG: 0x1770 is
    // 6000, over the 4096 limit passed below.
    huge[16] = huge[20] = 0;
    huge[17] = huge[21] = 0;
    huge[18] = huge[22] = 0x17;
    huge[19] = huge[23] = 0x70;
    const DecodedImage h = DecodeImage(huge, 4096);
    EXPECT_FALSE(h.ok());
    // The header's checksum no longer matches after the edit, so the message has to show that size
    // was the reason.
    EXPECT_NE(h.error.find("on a side"), std::string::npos) << h.error;
}

TEST(VastPingerTest, SendsInTheOrderHandedIn) {
    LocalHttpServer server;
    server.Set({204, ""});
    {
        VastPinger pinger;
        for (int i = 0; i < 5; ++i) pinger.Ping(server.Url("/p" + std::to_string(i)));
        // Needed before the pinger goes out of scope, since destroying it drops pings still
        // queued.
        ASSERT_TRUE(server.WaitForRequests(5));
    }
    EXPECT_EQ(server.paths(), (std::vector<std::string>{"/p0", "/p1", "/p2", "/p3", "/p4"}));
}

TEST(VastPingerTest, StopsAtOnceWithAPingThatHangs) {
    LocalHttpServer server;
    server.Set({200, "", 0, false, true});
    const auto start = std::chrono::steady_clock::now();
    {
        VastPinger pinger;
        pinger.Ping(server.Url("/hang"));
        pinger.Ping(server.Url("/never"));
        // Makes sure the hanging request is really under way when the pinger is destroyed; /never
        // must still be waiting behind it.
        ASSERT_TRUE(server.WaitForRequests(1));
    }
    // The measured time includes the pinger's destructor, which must break off the open request.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(server.requests(), 1) << "what was queued is dropped";
}

}  // namespace

#endif  // ENGINE_HAS_VAST
