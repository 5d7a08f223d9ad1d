// The house-ad network's settings text, from the --ads option and the remote configuration's
// "house_ads" value: any text leaves every setting in its range (a bad part is skipped), and
// parsing the same text twice gives the same settings.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/HouseAdSettings.h"
#include "platform/core/Log.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}

bool InRange(double v, double min, double max) {
    return std::isfinite(v) && v >= min && v <= max;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Log::SetConsole(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    HouseAdSettings s;
    s.Parse(text);
    Check(InRange(s.fill, 0, 1) && InRange(s.latency, 0, 3600) && InRange(s.interstitialLock, 0, 600) &&
          InRange(s.rewardedLength, 0, 600) && s.revenueMicros >= 0 && s.revenueMicros <= 1000000000000LL);
    HouseAdSettings again;
    again.Parse(text);
    Check(again.fill == s.fill && again.latency == s.latency && again.hang == s.hang &&
          again.showFail == s.showFail && again.paid == s.paid && again.consent == s.consent);
    return 0;
}
