#pragma once
// Sample VAST responses and pictures for the tests that serve ads from a local server: an InLine
// ad whose URLs all point back at the server, a Wrapper to another path, and small PNG or JPEG
// files made on the spot.
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace vast_samples {

inline std::string Encoded(bool jpeg, int w = 8, int h = 4) {
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4, 200);
    std::string out;
    auto sink = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (jpeg)
        stbi_write_jpg_to_func(sink, &out, w, h, 4, rgba.data(), 80);
    else
        stbi_write_png_to_func(sink, &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

// An InLine ad whose URLs all point at `base` (the server), with a companion image.
inline std::string InLine(const std::string& base, const std::string& extra = "",
                   const std::string& image = "<StaticResource creativeType=\"image/png\"><![CDATA[{B}/ad.png]]></StaticResource>") {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<VAST version="4.1"><Ad id="inline-1"><InLine>
  <AdSystem>Test</AdSystem><AdTitle> Summer sale </AdTitle><Description>Everything half price</Description>
  <Pricing model="CPM" currency="EUR"><![CDATA[ 2.50 ]]></Pricing>
  <Error><![CDATA[{B}/error?code=[ERRORCODE]]]></Error>
  <Impression><![CDATA[{B}/impression]]></Impression>
  <Creatives>
    <Creative><Linear><Duration>00:00:12</Duration>
      <TrackingEvents><Tracking event="start">{B}/start</Tracking><Tracking event="complete">{B}/complete</Tracking></TrackingEvents>
      <VideoClicks><ClickThrough>https://example.com/sale</ClickThrough><ClickTracking>{B}/click</ClickTracking></VideoClicks>
    </Linear></Creative>
    <Creative><CompanionAds><Companion width="300" height="250">{IMG}
      <CompanionClickThrough>https://example.com/sale</CompanionClickThrough></Companion></CompanionAds></Creative>
  </Creatives>{X}
</InLine></Ad></VAST>)";
    auto put = [&xml](const std::string& key, const std::string& value) {
        for (size_t at = xml.find(key); at != std::string::npos; at = xml.find(key, at + value.size()))
            xml.replace(at, key.size(), value);
    };
    put("{IMG}", image);
    put("{X}", extra);
    put("{B}", base);
    return xml;
}

inline std::string Wrapper(const std::string& base, const std::string& next, const std::string& name) {
    return R"(<VAST version="4.0"><Ad id=")" + name + R"("><Wrapper><AdSystem>W</AdSystem>
  <VASTAdTagURI><![CDATA[)" + base + next + R"(]]></VASTAdTagURI>
  <Error>)" + base + "/error-" + name + R"(?code=[ERRORCODE]</Error>
  <Impression>)" + base + "/impression-" + name + R"(</Impression>
  <Creatives><Creative><Linear><TrackingEvents><Tracking event="start">)" + base + "/start-" + name +
           R"(</Tracking></TrackingEvents></Linear></Creative></Creatives>
</Wrapper></Ad></VAST>)";
}

}  // namespace vast_samples
