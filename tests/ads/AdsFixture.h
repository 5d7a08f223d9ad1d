#pragma once
// The ad service with its house-ad network, as the game builds it, over small scenes: "Chapter 9"
// (a chapter controller with the HUD's ad-break panel), "Boss Fighter 9" and "MainMenu". The
// player's consent is on record unless a test says otherwise; revenue records are kept in memory.
#include <memory>
#include <string>
#include <vector>

#include "ads/ConsentStore.h"
#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdScreen.h"
#include "ads/HouseBannerSlot.h"
#include "ads/ManagerAds.h"
#include "classroom/GameManager.h"
#include "classroom/UIManager.h"
#include "content/Advertising.h"
#include "content/ChapterFixture.h"
#include "platform/services/Attribution.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/Observer.h"

class AdsTest : public ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        engine->AddSystem<MainThreadQueueSystem>();
        MainThreadQueue::Clear();
        auto a = std::make_unique<JsonLinesAttribution>();
        attribution = a.get();
        Attribution::Install(std::move(a));
        engine->RegisterScene("Chapter 9", [](Scene& s) {
            GameObject& hud = s.CreateGameObject("HUD");
            UIManager& ui = hud.AddComponent<UIManager>();
            GameObject& panel = GameObject::Create("AdsBreak", &hud.transform());
            ui.adsBreakText = &GameObject::Create("Text", &panel.transform()).AddComponent<Text>();
            panel.SetActive(false);
            ui.adsBreakObject = &panel;
            s.CreateGameObject("GameManager").AddComponent<GameManager>().uiManager = &ui;
        });
        engine->RegisterScene("Boss Fighter 9", [](Scene&) {});
        engine->RegisterScene("MainMenu", [](Scene&) {});
    }
    void TearDown() override {
        ChapterTest::TearDown();
        MainThreadQueue::Clear();
        Attribution::Install(nullptr);
        RemoteConfig::Install(nullptr);
    }

    // Builds the service; `house` is the house network's settings text.
    ManagerAds& Build(const std::string& house = "latency=0.2", bool consented = true, bool remote = false) {
        if (consented) {
            std::array<bool, ConsentStore::kPurposes> all;
            all.fill(true);
            ConsentStore::Save(all, 1);
        }
        AdvertisingSetup setup;
        setup.houseSettings = house;
        setup.remoteConfig = remote;
        built = BuildAdvertising(setup);
        return *built.ads;
    }
    ManagerAds& Ads() { return *built.ads; }
    HouseAdNetwork& Net() { return *built.network; }
    HouseAdScreen& Player() { return *Net().screenPlayer; }
    int Loads(const char* format) { return Net().loadRequests[format]; }

    // Seconds of play, with every full-screen ad closed as soon as it lets itself be closed.
    void PlayClosingAds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            if (Player().playing() && Player().remaining() <= 0) Player().Close();
        }
    }

    Advertising built;
    JsonLinesAttribution* attribution = nullptr;
};
