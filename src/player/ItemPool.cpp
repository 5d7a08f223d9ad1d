#include "player/ItemPool.h"

#include <cmath>

#include "platform/core/Log.h"

void ItemPool::AutoReturnToPool(float seconds) {
    if (std::isnan(seconds)) {
        // A NaN wait would never end and the object would never come back.
        Log::Warning("AutoReturnToPool on '" + gameObject().name() +
                     "' with NaN seconds; returning next frame");
        seconds = 0;
    }
    StartCoroutine(IEAutoReturnToPool(seconds));
}

Routine ItemPool::IEAutoReturnToPool(float seconds) {
    co_await WaitForSeconds(seconds);
    ReturnToPool();
}
