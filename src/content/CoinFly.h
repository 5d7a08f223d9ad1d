#pragma once
// The coin fly of a HUD: coins burst from a hit and fly over `canvas` to `coinIcon`, the counter
// whose `moneyText` they count into. Built where it is called, so it covers what came before.
class FlyMoney;
class Text;
class Transform;

FlyMoney& BuildFlyMoney(Transform& canvas, Transform& coinIcon, Text* moneyText);
