/*
 * Builds the coin-fly object stretched over the canvas, gives it a prefab for one 64 by 64 coin,
 * and hands it the icon both as target and as money.
 */
#include "content/CoinFly.h"

#include "content/HudWidgets.h"
#include "content/IconArt.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/FlyMoney.h"

FlyMoney& BuildFlyMoney(Transform& canvas, Transform& coinIcon, Text* moneyText) {
    GameObject& go = GameObject::Create("FlyMoney", &canvas);
    go.AddComponent<RectTransform>().Stretch();
    FlyMoney& fly = go.AddComponent<FlyMoney>();
    // The coin texture is fetched once, when the prefab is defined, and kept in its builder.
    fly.moneyPrefab = MakePrefab("Coin", [coin = IconArt::Coin()](GameObject& c) {
        auto& rt = c.AddComponent<RectTransform>();
        rt.sizeDelta({64, 64});
        Image& img = c.AddComponent<Image>();
        // Coins in flight must not swallow taps meant for the buttons beneath them.
        img.raycastTarget = false;
        c.AddComponent<ImageTexture>().texture = coin;
    });
    fly.target = &coinIcon;
    fly.money = &coinIcon;
    fly.moneyText = moneyText;
    return fly;
}
