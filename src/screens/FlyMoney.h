#pragma once
// Coins flying across the screen to the coin counter whenever coins are won. A small set of coin
// sprites is reused; each flight bursts them out, sends each along its own wavy curve, plays a burst
// at the counter and then runs the caller's action (which usually pays the coins). Everything runs
// on real time, so it plays while the game is paused. Points are in the root canvas's space
// (screen pixels, y up).
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Text.h"
#include "shell/GameSingleton.h"

class FlyMoney : public GameSingleton<FlyMoney> {
public:
    static constexpr int kCoinsPerSprite = 5;
    static constexpr int kMaxSprites = 10;
    static constexpr float kBurstOffset = 100.f;
    static constexpr float kBurstTime = 0.2f;
    static constexpr float kActionDelay = 0.5f;  // after the coins set off

    PrefabPtr moneyPrefab;                  // one coin sprite
    Ref<Transform> money;                   // wired in the scene; not read here
    Ref<Text> moneyText;                    // wired in the scene; not read here
    std::vector<Ref<Transform>> moneyList;  // every coin made so far; reused, never destroyed
    Ref<GameObject> effect;                 // the burst at the counter
    Ref<Transform> target;                  // the coin counter
    std::function<void()> animEndAction;

    // Each call is one flight; flights may overlap. `isEnd` does not change anything.
    void DoFlyMoney(Transform& start, int moneyCount, std::function<void()> action, bool isEnd);
    void DoFlyMoney(const Vector3& start, int moneyCount, std::function<void()> action, bool isEnd);
    void MoneyFly(const Vector3& start, const Vector3& end, int moneyCount, std::function<void()> action);
    // Animation event.
    void OnAnimEnd();

    // How many sprites a flight of `moneyCount` coins shows: 1 to 10.
    static int SpriteCount(int moneyCount);
    // The first idle coin, or a new one, placed at `pos`.
    Transform& GetAvailableMoneyTf(const Vector3& pos);
    // 2 * numberWave + 1 points from start to end; the odd ones bow out `height` to alternate sides.
    static std::vector<Vector3> GetPathFrom2Vector(const Vector3& start, const Vector3& end, bool up,
                                                   int numberWave, float height);

private:
    Routine IEMoneyFly(Vector3 start, Vector3 end, int moneyCount, std::function<void()> action);
    Vector3 TargetPosition() const;
};
