#pragma once
// The chapter's screen, laid out for a 16:9 phone (canvas 1920x1080): the anger bar with its
// number and the teacher's mood, the coin counter with the +200 button, the settings button, the
// ad-break countdown, the crosshair and the look ring, a big round throw button, the teacher's
// chat bubble, the busted popup, the settings panel, the loading overlay, the hand-over
// transition and the coin fly. Everything is wired into the UIManager the way an editor would.
#include "platform/core/GameObject.h"

class Button;
class FlyMoney;
class Image;
class ScreenTransition;
class Scene;
class Text;
class UIManager;

struct ChapterHud {
    UIManager* ui = nullptr;
    FlyMoney* flyMoney = nullptr;
    ScreenTransition* transition = nullptr;
    Button* throwButton = nullptr;
    Image* interactFill = nullptr;          // Player::interactFillImage
    GameObject* interactAdsIcon = nullptr;  // Player::interactFillAdsIcon
    Text* chatText = nullptr;               // BossBehaviour::boxChatText
};

// `chatAnchor` is the teacher's bubble point in the room (BossBehaviour::boxChat).
ChapterHud BuildChapterHud(Scene& scene, GameObject* chatAnchor);
