/*
 * Reads a VAST ad response into plain structs and fills in macros in its URLs. Parse refuses
 * oversized input, malformed XML or a wrong root with an error code; past that point it sets ok,
 * and Reader walks the tree, copying what it accepts and noting much of what it drops as warnings.
 * Each ad is built as a local value and appended when complete, so a refused one leaves only
 * warnings behind. URLs must pass IsFetchableVastUrl to reach the document.
 */
#include "platform/services/VastDocument.h"

#include <pugixml.hpp>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The comparison is exact and case-sensitive, so a prefixed or lower-case tag does not match.
bool Named(const pugi::xml_node& n, const char* name) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}

std::string Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    const size_t a = s.find_first_not_of(ws);
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(ws);
    return std::string(s.substr(a, b - a + 1));
}

// Text of an element, CDATA or plain, trimmed and cut at the cap.
std::string TextOf(const pugi::xml_node& n) {
    // An element's text may be split over several nodes, for instance whitespace around a CDATA
    // section, so the pieces are joined before trimming.
    std::string s;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_pcdata && c.type() != pugi::node_cdata) continue;
        s += c.value();
        // Stops gathering well past the cap, leaving room for leading whitespace that Trim will
        // remove.
        if (s.size() > 4 * VastDocument::kMaxText) break;
    }
    s = Trim(s);
    if (s.size() > VastDocument::kMaxText) s.resize(VastDocument::kMaxText);
    return s;
}

// Fills the VastDocument it was given by reference, which must outlive it. Problems found here
// never clear ok; they cost only the item concerned.
class Reader {
public:
    explicit Reader(VastDocument& d) : doc(d) {}
    VastDocument& doc;

    void Warn(std::string w) {
        // Bounded, because a response with thousands of bad items would otherwise add a warning
        // for each.
        if (doc.warnings.size() < 32) doc.warnings.push_back(std::move(w));
    }

    // Adds the element's URL to a list, if it is one that may be fetched and the list has room.
    void AddUrl(std::vector<std::string>& list, const pugi::xml_node& n, const char* what) {
        std::string url = TextOf(n);
        if (url.empty()) return;
        if (!IsFetchableVastUrl(url)) {
            Warn(std::string("a ") + what + " URL that is not http(s) was left out");
            return;
        }
        if (list.size() >= VastDocument::kMaxUrls) {
            Warn(std::string("too many ") + what + " URLs; the rest were left out");
            return;
        }
        list.push_back(std::move(url));
    }

    // Adds to one list for the whole ad: linear, non-linear and companion events all land in
    // ad.tracking and share its cap. Entries with no event name, a name over 64 characters or no
    // URL are skipped without a warning.
    void Tracking(VastAd& ad, const pugi::xml_node& events) {
        for (pugi::xml_node t = events.first_child(); t; t = t.next_sibling()) {
            if (!Named(t, "Tracking")) continue;
            std::string event = t.attribute("event").value();
            std::string url = TextOf(t);
            if (event.empty() || event.size() > 64 || url.empty()) continue;
            if (!IsFetchableVastUrl(url)) {
                Warn("a tracking URL that is not http(s) was left out");
                continue;
            }
            if (ad.tracking.size() >= 4 * VastDocument::kMaxUrls) {
                Warn("too many tracking URLs; the rest were left out");
                return;
            }
            ad.tracking.push_back({std::move(event), std::move(url)});
        }
    }

    // Reads hours:minutes:seconds, with an optional fraction: "01:02:03.5" gives 3600 + 120 + 3.5
    // = 3723.5. Anything else gives 0, which callers treat as unknown.
    static double Duration(const std::string& s) {
        int h = 0, m = 0;
        double sec = 0;
        char tail = 0;
        // The %c catches trailing text: "00:00:15x" converts four items instead of three and is
        // refused.
        if (std::sscanf(s.c_str(), "%d:%d:%lf%c", &h, &m, &sec, &tail) != 3) return 0;
        // The seconds test is written as a negated range so that NaN, which fails every
        // comparison, is refused too.
        if (h < 0 || m < 0 || m > 59 || !(sec >= 0 && sec < 60) || h > 24) return 0;
        return h * 3600.0 + m * 60.0 + sec;
    }

    // strtol stops at the first non-digit, so "300px" gives 300. A missing attribute, a negative
    // number or one above 10000 gives 0.
    static int Dimension(const pugi::xml_node& n, const char* name) {
        const long v = std::strtol(n.attribute(name).value(), nullptr, 10);
        return v > 0 && v <= 10000 ? static_cast<int>(v) : 0;
    }

    // A Companion or NonLinear element: its static image, if it has one of a supported type.
    void StaticImage(VastAd& ad, const pugi::xml_node& n, const char* clickThrough, const char* clickTracking) {
        pugi::xml_node res = n.child("StaticResource");
        if (!res) return;
        // Lower-cased first, so "Image/JPG" becomes "image/jpg" and then the standard
        // "image/jpeg". The type is only what the response declares; SniffImageType judges the
        // actual bytes.
        std::string mime = Trim(res.attribute("creativeType").value());
        for (char& c : mime) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (mime == "image/jpg") mime = "image/jpeg";
        if (mime != "image/png" && mime != "image/jpeg") {
            Warn("a static resource of type '" + mime.substr(0, 40) + "' was left out (only PNG and JPEG are shown)");
            return;
        }
        VastImage img;
        img.mime = mime;
        img.url = TextOf(res);
        if (!IsFetchableVastUrl(img.url)) {
            Warn("a static resource URL that is not http(s) was left out");
            return;
        }
        img.width = Dimension(n, "width");
        img.height = Dimension(n, "height");
        if (pugi::xml_node c = n.child(clickThrough); c) {
            // An unusable click-through is dropped without a warning and the image is kept with an
            // empty one.
            std::string url = TextOf(c);
            if (IsFetchableVastUrl(url)) img.clickThrough = std::move(url);
        }
        for (pugi::xml_node c = n.child(clickTracking); c; c = c.next_sibling(clickTracking))
            AddUrl(img.clickTracking, c, "click tracking");
        if (ad.images.size() >= VastDocument::kMaxImages) {
            Warn("too many image creatives; the rest were left out");
            return;
        }
        ad.images.push_back(std::move(img));
    }

    // Each kind is tested on its own rather than with else, so a Creative holding several kinds
    // has all of them read.
    void Creatives(VastAd& ad, const pugi::xml_node& creatives) {
        for (pugi::xml_node cr = creatives.child("Creative"); cr; cr = cr.next_sibling("Creative")) {
            if (pugi::xml_node lin = cr.child("Linear")) {
                // Zero means no duration yet, so a later Linear can supply one when an earlier
                // text was missing or unreadable.
                if (ad.durationSeconds <= 0) ad.durationSeconds = Duration(TextOf(lin.child("Duration")));
                Tracking(ad, lin.child("TrackingEvents"));
                if (pugi::xml_node clicks = lin.child("VideoClicks")) {
                    // The first usable click-through wins; an unusable one leaves the field empty
                    // for a later Linear.
                    if (pugi::xml_node c = clicks.child("ClickThrough"); c && ad.clickThrough.empty()) {
                        std::string url = TextOf(c);
                        if (IsFetchableVastUrl(url)) ad.clickThrough = std::move(url);
                    }
                    for (pugi::xml_node c = clicks.child("ClickTracking"); c; c = c.next_sibling("ClickTracking"))
                        AddUrl(ad.clickTracking, c, "click tracking");
                }
            }
            if (pugi::xml_node nl = cr.child("NonLinearAds")) {
                Tracking(ad, nl.child("TrackingEvents"));
                for (pugi::xml_node n = nl.child("NonLinear"); n; n = n.next_sibling("NonLinear"))
                    StaticImage(ad, n, "NonLinearClickThrough", "NonLinearClickTracking");
            }
            if (pugi::xml_node comp = cr.child("CompanionAds")) {
                for (pugi::xml_node n = comp.child("Companion"); n; n = n.next_sibling("Companion")) {
                    // Companion events join the ad's list before the image is examined, so they
                    // stay even if StaticImage leaves the image out.
                    Tracking(ad, n.child("TrackingEvents"));
                    StaticImage(ad, n, "CompanionClickThrough", "CompanionClickTracking");
                }
            }
        }
    }

    void Pricing(VastAd& ad, const pugi::xml_node& p) {
        if (!p) return;
        VastPricing out;
        out.model = Trim(p.attribute("model").value());
        for (char& c : out.model) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out.currency = Trim(p.attribute("currency").value());
        const std::string text = TextOf(p);
        char* end = nullptr;
        out.value = std::strtod(text.c_str(), &end);
        // The whole text must be consumed: "2.5" passes, "2.5 USD" does not. strtod also accepts
        // "inf" and "nan", hence the isfinite test.
        const bool number = !text.empty() && end && *end == 0 && std::isfinite(out.value) && out.value >= 0 &&
                            out.value <= 1e6;
        // Only upper-case letters pass, so "USD" is kept and "usd" is refused. The model, by
        // contrast, was lower-cased above.
        bool currency = out.currency.size() == 3;
        for (char c : out.currency) currency = currency && c >= 'A' && c <= 'Z';
        if (!number || !currency || out.model.empty() || out.model.size() > 16) {
            Warn("a Pricing that is not a model, a three-letter currency and a number was left out");
            return;
        }
        // Set only after every check, so Common can still try a later Pricing element when this
        // one is refused.
        out.present = true;
        ad.pricing = std::move(out);
    }

    // Handles the children InLine and Wrapper share, in document order. Lists accumulate over
    // repeated elements, the first valid Pricing is kept, and a repeated AdTitle or Description
    // replaces the earlier one.
    void Common(VastAd& ad, const pugi::xml_node& body) {
        for (pugi::xml_node n = body.first_child(); n; n = n.next_sibling()) {
            if (Named(n, "Impression"))
                AddUrl(ad.impressions, n, "impression");
            else if (Named(n, "Error"))
                AddUrl(ad.errors, n, "error");
            else if (Named(n, "Creatives"))
                Creatives(ad, n);
            else if (Named(n, "Pricing") && !ad.pricing.present)
                Pricing(ad, n);
            else if (Named(n, "AdTitle"))
                ad.title = TextOf(n);
            else if (Named(n, "Description"))
                ad.description = TextOf(n);
        }
    }

    void Ad(const pugi::xml_node& a) {
        VastAd ad;
        ad.id = a.attribute("id").value();
        if (ad.id.size() > 128) ad.id.resize(128);
        // InLine is looked for first, so an Ad that holds both is read as InLine and its Wrapper
        // is ignored.
        if (pugi::xml_node in = a.child("InLine")) {
            ad.kind = VastAd::Kind::InLine;
            Common(ad, in);
        } else if (pugi::xml_node w = a.child("Wrapper")) {
            ad.kind = VastAd::Kind::Wrapper;
            Common(ad, w);
            // A Wrapper's content lives behind this address, so without a usable one the whole ad
            // is dropped, including what Common collected.
            ad.adTagUri = TextOf(w.child("VASTAdTagURI"));
            if (!IsFetchableVastUrl(ad.adTagUri)) {
                Warn("a Wrapper without an http(s) VASTAdTagURI was left out");
                return;
            }
        } else {
            Warn("an Ad that is neither InLine nor Wrapper was left out");
            return;
        }
        if (doc.ads.size() >= VastDocument::kMaxAds) {
            Warn("too many ads; the rest were left out");
            return;
        }
        doc.ads.push_back(std::move(ad));
    }
};

}  // namespace

VastDocument VastDocument::Parse(std::string_view xml) {
    VastDocument doc;
    // Checked before parsing, so an oversized response costs no tree.
    if (xml.size() > kMaxBytes) {
        doc.errorCode = kXmlParseError;
        doc.error = "the response is larger than " + std::to_string(kMaxBytes) + " bytes";
        return doc;
    }
    pugi::xml_document x;
    // Default parsing: no DOCTYPE processing, so no entity of the response's own is expanded.
    const pugi::xml_parse_result parsed = x.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        doc.errorCode = kXmlParseError;
        doc.error = std::string("not XML (") + parsed.description() + " at byte " + std::to_string(parsed.offset) + ")";
        return doc;
    }
    // The tree belongs to x and dies with this call, so everything kept from it is copied into doc
    // as strings.
    pugi::xml_node root = x.document_element();
    if (!Named(root, "VAST")) {
        doc.errorCode = kSchemaError;
        doc.error = std::string("the root element is <") + std::string(root.name()).substr(0, 40) + ">, not <VAST>";
        return doc;
    }
    // From here the result counts as a valid response even if it holds no ads; a caller must look
    // at ads as well as ok.
    doc.ok = true;
    doc.version = root.attribute("version").value();
    if (doc.version.size() > 16) doc.version.resize(16);
    Reader r(doc);
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (Named(n, "Ad"))
            r.Ad(n);
        else if (Named(n, "Error"))
            r.AddUrl(doc.rootErrors, n, "error");
    }
    return doc;
}

bool IsFetchableVastUrl(std::string_view url) {
    if (url.empty() || url.size() > VastDocument::kMaxText) return false;
    // rfind with position 0 tests the prefix alone and does not search the rest of the string.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    // The unsigned cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise be
    // negative and count as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

// Works on its own copy of the URL and replaces each occurrence of the two bracketed macros. Other
// macros, and percent-encoded brackets, are left as they are.
std::string ExpandVastMacros(std::string url, int errorCode, unsigned cacheBuster) {
    auto replace = [&url](std::string_view macro, const std::string& with) {
        // The search resumes after the inserted text, so a replacement is never scanned again and
        // the loop ends.
        for (size_t at = url.find(macro); at != std::string::npos; at = url.find(macro, at + with.size()))
            url.replace(at, macro.size(), with);
    };
    char digits[16];
    // The remainder keeps the number to eight digits and the format pads it: 42 gives "00000042"
    // and 123456789 gives "23456789".
    std::snprintf(digits, sizeof digits, "%08u", cacheBuster % 100000000u);
    replace("[ERRORCODE]", std::to_string(errorCode));
    replace("[CACHEBUSTING]", digits);
    return url;
}
