/*
 * Moves pooled coin sprites from a start point to the counter in a coroutine that waits in real
 * time. The public calls all funnel into MoneyFly, which starts that coroutine: it takes coins,
 * shifts them aside, launches each on a curved path, then fires the effect and the caller's
 * action. Overlapping flights share moneyList, and a coin's active state alone marks it as taken,
 * so it must be switched on when picked and off when its path ends.
 */
#include "screens/FlyMoney.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "shell/SoundManager.h"
#include "shell/StringConst.h"

namespace {
constexpr float kPathTime = 0.75f;
constexpr float kPathTimeStep = 0.05f;  // each later coin is a little quicker, so they arrive as a stream
constexpr float kMinWaveHeight = 50.f;
constexpr float kMaxWaveHeight = 200.f;
constexpr int kPathResolution = 10;
}  // namespace

int FlyMoney::SpriteCount(int moneyCount) {
    // Integer division comes first, then the clamp: 3 coins give 0, raised to 1; 27 give 5; 200
    // give 40, cut to 10.
    return std::clamp(moneyCount / kCoinsPerSprite, 1, kMaxSprites);
}

void FlyMoney::DoFlyMoney(Transform& start, int moneyCount, std::function<void()> action, bool isEnd) {
    DoFlyMoney(start.position(), moneyCount, std::move(action), isEnd);
}

void FlyMoney::DoFlyMoney(const Vector3& start, int moneyCount, std::function<void()> action,
                          bool /*isEnd*/) {
    MoneyFly(start, TargetPosition(), moneyCount, std::move(action));
}

void FlyMoney::MoneyFly(const Vector3& start, const Vector3& end, int moneyCount,
                        std::function<void()> action) {
    StartCoroutine(IEMoneyFly(start, end, moneyCount, std::move(action)));
}

void FlyMoney::OnAnimEnd() {
    if (animEndAction) animEndAction();
}

Vector3 FlyMoney::TargetPosition() const {
    // The target is looked up when the flight begins; without one the coins fly to this object's
    // own position.
    if (const Transform* t = target.get()) return t->position();
    return transform().position();
}

// Picking a coin does not activate it. The caller must do so before asking again, or the same coin
// comes back. With no idle coin it instantiates one, so moneyPrefab must be set by then.
Transform& FlyMoney::GetAvailableMoneyTf(const Vector3& pos) {
    for (const Ref<Transform>& coin : moneyList)
        if (Transform* t = coin.get(); t && !t->gameObject().activeSelf()) {
            t->position(pos);
            return *t;
        }
    GameObject& made = moneyPrefab->Instantiate(pos, quat::identity, &transform());
    moneyList.emplace_back(&made.transform());
    return made.transform();
}

std::vector<Vector3> FlyMoney::GetPathFrom2Vector(const Vector3& start, const Vector3& end, bool up,
                                                  int numberWave, float height) {
    const int n = 2 * std::max(numberWave, 0);
    std::vector<Vector3> points(static_cast<size_t>(n + 1));
    if (n == 0) {
        points[0] = start;
        return points;
    }
    // dx is the step between neighbouring points, while dy is the whole rise; that is why lineY
    // scales by f and not by i.
    const float dx = (end.x - start.x) / static_cast<float>(n);
    const float dy = end.y - start.y;
    // A level line has no finite perpendicular slope: bow straight up and down instead.
    const bool level = std::abs(dy) < 1e-4f;
    // Slope of the perpendicular to the line, and d the sideways step that makes the offset (d, k
    // * d) exactly `height` long. From (0,0) to (300,400) with height 100: k is -0.75 and d is 80,
    // so the middle point (150,200) moves by (80,-60) to (230,140).
    const float k = level ? 0.f : (start.x - end.x) / dy;
    const float d = std::sqrt(height * height / (k * k + 1.f));
    bool side = up;
    for (int i = 0; i <= n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        const float e = start.x + dx * static_cast<float>(i);
        const float lineY = start.y + dy * f;
        if (i % 2 == 0) {
            points[static_cast<size_t>(i)] = {e, lineY, start.z + (end.z - start.z) * f};
            continue;
        }
        if (level) {
            points[static_cast<size_t>(i)] = {e, lineY + (side ? height : -height), 0.f};
        } else {
            const float x = side ? e + d : e - d;
            points[static_cast<size_t>(i)] = {x, lineY + k * (x - e), 0.f};
        }
        side = !side;
    }
    return points;
}

// The arguments are taken by value because the coroutine outlives the call that started it;
// references could dangle after the first wait.
Routine FlyMoney::IEMoneyFly(Vector3 start, Vector3 end, int moneyCount, std::function<void()> action) {
    // Without a coin template the flight has nothing to show, but the caller's payment still comes.
    std::vector<Ref<Transform>> coins;
    if (moneyPrefab) {
        const int count = SpriteCount(moneyCount);
        coins.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            Transform& coin = GetAvailableMoneyTf(start);
            // Activated inside the loop so that the next pass picks a different coin.
            coin.gameObject().SetActive(true);
            Tweens::Kill(coin);  // a reused coin may still carry the end of an old flight
            Tweens::Move(coin, start + Vector3(-kBurstOffset, 0, 0), kBurstTime).SetUpdate(true);
            coins.emplace_back(&coin);
        }
    }
    co_await WaitForSecondsRealtime(kBurstTime);

    bool side = true;
    for (size_t i = 0; i < coins.size(); ++i) {
        Transform* coin = coins[i].get();
        // A coin may have been destroyed during the burst wait.
        if (!coin) continue;
        const float h = Random::Range(kMinWaveHeight, kMaxWaveHeight);
        const std::vector<Vector3> path = GetPathFrom2Vector(start, end, side, 1, h);
        side = !side;
        // From 0.75 s for the first coin down to 0.30 s for the tenth. The result stays positive
        // only while a flight has fewer than 15 sprites, so check this before raising kMaxSprites.
        const float duration = kPathTime - kPathTimeStep * static_cast<float>(i);
        Tweens::Path(*coin, path, duration, PathType::CatmullRom, kPathResolution)
            .SetUpdate(true)
            .OnComplete([c = coins[i]] {
                if (Transform* t = c.get()) t->gameObject().SetActive(false);
                SoundManager::Instance().PlaySoundFx(StringConst::SOUND_COIN_IN);
            });
    }
    // Counted from the launch, not from the landings: the first five coins, at 0.75 to 0.55 s, are
    // still flying when the action runs.
    co_await WaitForSecondsRealtime(kActionDelay);

    if (GameObject* fx = effect.get()) {
        fx->transform().position(end);
        fx->SetActive(false);  // restart the burst
        fx->SetActive(true);
    }
    if (action) action();
}
