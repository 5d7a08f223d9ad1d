// The game's start-up and loop as a player (and CI) runs them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/GameApp.h"
#include "app/GameServices.h"
#include "classroom/GameManager.h"
#include "classroom/UIManager.h"
#include "content/GameContent.h"
#include "content/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenTransition.h"
#include "platform/render/gl/NullRenderer.h"
#include "platform/render/gl/PixelImage.h"
#include "screens/MainMenu.h"
#include "screens/PopupGetCoin.h"
#include "shell/ScriptedAds.h"
#include "store/TempDir.h"
#include "support/AllocationCounter.h"

namespace {

// Environment for a child that opens a window on the offscreen video driver. Leak checking is off
// for it: closing the last GL window unloads the driver, whose own globals then read as leaked.
const char* const kWindowEnv = "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" SDL_VIDEODRIVER=offscreen ";

// Runs the real executable; its exit code, and its output in `out`.
int RunPrankgame(const std::string& args, std::string* out = nullptr, const std::string& env = "") {
    TempDir tmp;
    const std::string log = tmp / "out.txt";
    const std::string cmd = env + "\"" + PRANKGAME_EXE + "\" " + args + " > \"" + log + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    if (out) *out = ReadFile(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameApp, HeadlessRunOf600FramesExitsCleanly) {
    TempDir data;
    std::string out;
    EXPECT_EQ(RunPrankgame("--headless --frames 600 --data-dir \"" + data.path() + "\"", &out), 0) << out;
    EXPECT_EQ(RunPrankgame("--headless --frames 5 --scene Nowhere --data-dir \"" + data.path() + "\"", &out),
              1);
    EXPECT_NE(out.find("Nowhere"), std::string::npos) << out;
}

TEST(GameApp, WithoutADataDirItsFilesGoUnderTheUsersDataHome) {
    TempDir xdg;
    std::string out;
    ASSERT_EQ(RunPrankgame("--headless --frames 5", &out, "XDG_DATA_HOME=\"" + xdg.path() + "\" "), 0) << out;
    EXPECT_TRUE(std::filesystem::exists(xdg / "prankgame/game.log")) << out;
    EXPECT_TRUE(std::filesystem::exists(xdg / "prankgame/prefs.sqlite")) << out;
}

TEST(GameApp, ScreenshotWritesAPngOfTheAskedSize) {
    TempDir dir;
    const std::string png = dir / "shot.png";
    std::string out;
    const int code = RunPrankgame("--scene Reference --screenshot \"" + png +
                                      "\" --at 0.5 --size 320x240 --data-dir \"" + dir.path() + "\"",
                                  &out);
    if (code == 1 && out.find("OpenGL") != std::string::npos) GTEST_SKIP() << "no OpenGL 3.3 context here";
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("game time 0.5"), std::string::npos) << out;
    Log::SetConsole(false);
    PixelImage img;
    ASSERT_TRUE(ReadPng(png, img));
    Log::SetConsole(true);
    EXPECT_EQ(img.width, 320);
    EXPECT_EQ(img.height, 240);
    // A picture, not a cleared screen: the scene's many colours are there.
    int distinct = 0;
    std::vector<bool> seen(1 << 15);
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        const int key = (img.rgba[i] >> 3) << 10 | (img.rgba[i + 1] >> 3) << 5 | (img.rgba[i + 2] >> 3);
        if (!seen[static_cast<size_t>(key)]) {
            seen[static_cast<size_t>(key)] = true;
            ++distinct;
        }
    }
    EXPECT_GT(distinct, 100);
}

// Sends `signal` to a run once its first frame is done and times how long it takes to end.
struct SignalledRun {
    int code = -2;       // exit status, -1 when killed by the signal, -2 when it never ended
    double seconds = 0;  // from the signal to the end
    std::string out;
};

SignalledRun SignalAfterFirstFrame(const std::string& args, int signal, const std::string& env = "") {
    TempDir tmp;
    const std::string log = tmp / "out.txt";
    SignalledRun run;
    const pid_t child = fork();
    if (child == 0) {
        const std::string cmd = env + "exec \"" + PRANKGAME_EXE + "\" " + args + " > \"" + log + "\" 2>&1";
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    using Clock = std::chrono::steady_clock;
    for (auto until = Clock::now() + std::chrono::seconds(60);
         Clock::now() < until && ReadFile(log).find("first frame done") == std::string::npos;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto sent = Clock::now();
    kill(child, signal);
    int status = 0;
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && Clock::now() - sent < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    run.seconds = std::chrono::duration<double>(Clock::now() - sent).count();
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    } else {
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.out = ReadFile(log);
    return run;
}

// SIGTERM (as `timeout` sends) and SIGINT (Ctrl-C) end a headless run and a screenshot run in
// order within a second: the settings file is closed (its journal folded in and gone), and a
// screenshot that was never reached says so instead of writing a picture.
TEST(GameApp, QuitSignalsEndHeadlessAndScreenshotRunsWithinASecond) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const char* name = signal == SIGTERM ? "SIGTERM" : "SIGINT";
        {
            TempDir data;
            // The menu, where game time runs: a chapter on a fresh data directory opens on the
            // paused tutorial pages.
            const SignalledRun run = SignalAfterFirstFrame(
                "--headless --frames 100000000 --scene MainMenu --data-dir \"" + data.path() + "\"",
                signal);
            EXPECT_EQ(run.code, 0) << name << "\n" << run.out;
            EXPECT_LT(run.seconds, 1.0) << name;
            EXPECT_NE(run.out.find(std::string(name) + " received"), std::string::npos) << run.out;
            EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite"));
            EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite-wal")) << name << ": not closed";
        }
        {
            TempDir data;
            const std::string png = data / "shot.png";
            const SignalledRun run =
                SignalAfterFirstFrame("--scene Reference --screenshot \"" + png +
                                          "\" --at 3600 --size 320x240 --data-dir \"" + data.path() + "\"",
                                      signal, kWindowEnv);
            if (run.code == 1 && run.out.find("OpenGL") != std::string::npos)
                GTEST_SKIP() << "no OpenGL here";
            EXPECT_EQ(run.code, 1) << name << "\n" << run.out;
            EXPECT_LT(run.seconds, 1.0) << name;
            EXPECT_NE(run.out.find("no screenshot taken"), std::string::npos) << run.out;
            EXPECT_FALSE(std::filesystem::exists(png));
            EXPECT_FALSE(std::filesystem::exists(data / "prefs.sqlite-wal")) << name << ": not closed";
        }
    }
}

// SIGTERM ends a windowed game like closing the window: in order, with status 0.
TEST(GameApp, ClosingTheWindowQuitsCleanly) {
    TempDir dir;
    const std::string log = dir / "window.txt";
    const std::string script =
        std::string(kWindowEnv) + "\"" + PRANKGAME_EXE + "\" --scene Reference --size 320x240 --data-dir \"" +
        dir.path() + "\" > \"" + log + "\" 2>&1 & pid=$!; " +
        "for i in $(seq 300); do grep -q 'GLRenderer: ready' \"" + log +
        "\" && break; kill -0 $pid 2>/dev/null || break; sleep 0.1; done; sleep 0.5; " +
        "kill -TERM $pid 2>/dev/null; wait $pid";
    const int status = std::system(script.c_str());
    const std::string out = ReadFile(log);
    if (out.find("no window with OpenGL") != std::string::npos) GTEST_SKIP() << "no OpenGL 3.3 window here";
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}

// Without vsync the loop paces itself to Application::targetFrameRate (60): 90 frames cannot take
// much less than a second and a half.
TEST(GameApp, WindowedFramesArePacedToTheTargetRate) {
    TempDir dir;
    const auto start = std::chrono::steady_clock::now();
    std::string out;
    const int code =
        RunPrankgame("--frames 90 --size 320x240 --data-dir \"" + dir.path() + "\"", &out, kWindowEnv);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (code == 1 && out.find("no window with OpenGL") != std::string::npos) GTEST_SKIP() << "no window here";
    ASSERT_EQ(code, 0) << out;
    EXPECT_GE(seconds, 1.4) << out;
}

// A whole game frame with the app's systems (input, UI, tweens, rendering) over the reference
// scene, with a transition playing: once warmed up, neither the frame nor the render system's
// collection alone touches the heap.
TEST(GameApp, SteadyFramesAllocateNothing) {
    Log::SetConsole(false);
    {
        Engine engine;
        InstallEngineSystems(engine, std::make_unique<NullRenderer>(glm::ivec2(1280, 720)), nullptr, 1280,
                             720);
        RegisterScenes(engine);
        ASSERT_TRUE(engine.LoadSceneNow("Reference"));
        ScreenTransition& wipe = GameObject::Create("wipe").AddComponent<ScreenTransition>();
        wipe.onTransitionEnd.Add([&wipe] { wipe.Play(); });  // keeps sweeping
        wipe.Play();
        for (int i = 0; i < 60; ++i) engine.Step(1.f / 60.f);  // the splash has burst and is flying

        RenderSystem& render = *engine.GetSystem<RenderSystem>();
        alloc_counter::Begin();
        for (int i = 0; i < 30; ++i) render.Render();
        EXPECT_EQ(alloc_counter::End(), 0) << "render system collection";
        EXPECT_GT(render.frame().meshes.size(), 4u);
        EXPECT_GT(render.frame().particles.size(), 0u);
        EXPECT_FALSE(render.frame().outlines.empty());
        EXPECT_FALSE(render.frame().sprites.empty());
        EXPECT_GT(render.frame().ui.size(), 3u);

        alloc_counter::Begin();
        for (int i = 0; i < 90; ++i) engine.Step(1.f / 60.f);
        EXPECT_EQ(alloc_counter::End(), 0) << "whole frames";
    }
}

// Coins won in one run of the game are in the menu of the next run on the same data directory:
// the first run takes the free coins of a chapter, the second boots into the menu.
TEST(GameApp, CoinsWonInOneRunShowInTheMenuOfTheNext) {
    TempDir data;
    Log::SetConsole(false);
    auto run = [&](const std::function<void(Engine&)>& play) {
        StartServices(data.path());
        RegisterGameContent();
        {
            Engine engine;
            InstallEngineSystems(engine, std::make_unique<NullRenderer>(glm::ivec2(1280, 720)), nullptr, 1280,
                                 720);
            RegisterScenes(engine);
            ASSERT_TRUE(engine.LoadSceneNow(DefaultStartScene()));
            engine.RunFor(8.5f);
            play(engine);
            engine.Quit();
        }
        StopServices();
    };
    std::string firstMenu, secondMenu;
    run([&](Engine& engine) {
        ASSERT_NE(engine.FindObjectOfType<MainMenu>(), nullptr) << "the boot screen leads to the menu";
        firstMenu = engine.FindObjectOfType<MainMenu>()->moneyCountText->text();
        ASSERT_TRUE(engine.LoadSceneNow("Chapter 1"));
        engine.Step(1.f / 60.f);
        ScriptedAds ads;
        auto* offer = dynamic_cast<PopupGetCoin*>(GameManager::Instance().uiManager->popupGetCoin.get());
        ASSERT_NE(offer, nullptr);
        offer->gameObject().SetActive(true);
        offer->getCoinButton->Press();
        ads.WatchRewarded();
        engine.RunFor(1.5f);
    });
    run([&](Engine& engine) {
        ASSERT_NE(engine.FindObjectOfType<MainMenu>(), nullptr);
        secondMenu = engine.FindObjectOfType<MainMenu>()->moneyCountText->text();
    });
    Log::SetConsole(true);
    EXPECT_EQ(firstMenu, "0");
    EXPECT_EQ(secondMenu, "200");
}

}  // namespace
