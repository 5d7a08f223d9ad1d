#pragma once
// The popups of the game, built into a scene's canvas the way an editor would and left inactive:
// activating one opens it. Each answers the keyboard and the pad (Escape or B closes the ones
// that can be closed). `overlay` is the scene's loading overlay, used by the buttons that change
// scene; it may be null.
//
// The boss fight puts its victory and defeat into its own canvas:
//   PopupGameOver& win = BuildPopupGameOver(canvas, overlay);
//   PopupFailed& lose = BuildPopupFailed(canvas, overlay);
//   lose.reviveAll = [gm = Ref<BF1GameManager>(&gm)] { if (gm) gm->ReviveAll(); };
#include "platform/core/MathTypes.h"
#include "platform/core/Transform.h"

class AdsNotReadyNotice;
class LoadingCanvas;
class PopupFailed;
class PopupGameOver;
class PopupGetCoin;
class PopupSetting;

// "No ad available right now", shown for a moment when a rewarded button finds no ad; placed at
// `anchor` and `pos` of `parent`.
AdsNotReadyNotice& BuildAdsNotReadyNotice(Transform& parent, Vector2 anchor, Vector2 pos);
PopupGameOver& BuildPopupGameOver(Transform& canvas, LoadingCanvas* overlay);
PopupFailed& BuildPopupFailed(Transform& canvas, LoadingCanvas* overlay);
PopupGetCoin& BuildPopupGetCoin(Transform& canvas);
// `withHome`: a home button, for screens that have a game to leave.
PopupSetting& BuildPopupSetting(Transform& canvas, LoadingCanvas* overlay, bool withHome);
