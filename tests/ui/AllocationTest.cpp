// Counts heap allocations while the UI runs frames, to hold the steady state to zero.
#include "support/AllocationCounter.h"
#include "UiFixture.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TutorialHighlight.h"
#include "platform/ui/TutorialOverlay.h"

namespace {

// Builds a busy screen, then runs the same frameWork twice over. The first 120 frames may allocate
// and the next 120 must not. The checks on values come after counting has ended, and they prove
// that the drags and draws really happened.
TEST_F(UiTest, SteadyFramesAllocateNothing) {
    GameObject& hud = MakeCanvas("hud");
    for (int i = 0; i < 20; ++i) {
        // The row starts at x 60 and steps by 90 with 80-wide buttons, so the last one ends at
        // 1850, inside the 1920-wide screen.
        Button& b = MakeButton(hud, std::string("b").append(std::to_string(i)), {0, 0}, {60.0f + 90 * i, 60}, {80, 80});
        MakeRect(b.gameObject(), "label", {0.5f, 0.5f}, {0, 0}, {80, 30})
            .gameObject()
            .AddComponent<Text>()
            .text(std::string("Item ").append(std::to_string(i)));
    }
    Image& bar = MakeImage(hud, "anger", {0.5f, 1}, {0, -40}, {600, 30});
    bar.type = Image::Type::Filled;

    auto& track = MakeRect(hud, "volume", {0.5f, 0.5f}, {0, 0}, {400, 40});
    track.gameObject().AddComponent<Image>();
    auto& fill = GameObject::Create("fill", &track.transform()).AddComponent<RectTransform>();
    fill.Stretch();
    fill.gameObject().AddComponent<Image>();
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.fillRect = &fill;
    float lastValue = 0;
    slider.onValueChanged.AddListener([&lastValue](float v) { lastValue = v; });

    Image& base = MakeImage(hud, "stick", {0, 0}, {300, 400}, {200, 200});
    base.gameObject().AddComponent<Joystick>().joystickName = "movement";
    base.gameObject().AddComponent<TutorialHighlight>();

    GameObject& top = MakeCanvas("tutorial", 10);
    auto& dim = GameObject::Create("dim", &top.transform()).AddComponent<RectTransform>();
    dim.Stretch();
    dim.gameObject().AddComponent<TutorialOverlay>();
    bar.gameObject().AddComponent<TutorialHighlight>();
    track.gameObject().AddComponent<TutorialHighlight>();

    // One finger drags the slider, another steers the stick, every frame.
    Input::InjectTouch(1, {800, 540}, TouchPhase::Began);
    // The stick's base spans (300, 400) to (500, 600), so finger 2 must land inside it to take
    // hold.
    Input::InjectTouch(2, {400, 500}, TouchPhase::Began);
    auto frameWork = [&](int i) {
        Input::InjectTouch(1, {800.0f + 5 * (i % 60), 540}, TouchPhase::Moved);
        Input::InjectTouch(2, {400.0f + (i % 2 ? 80 : -80), 500}, TouchPhase::Moved);
        bar.fillAmount(static_cast<float>(i % 100) / 100.0f);
        engine->Step(1.0f / 60);
        // AppendTo adds to the frame, so without clearing it the list would keep growing and
        // allocate during the counted run.
        frame.Clear();
        ui->AppendTo(frame, {1920, 1080});
    };
    for (int i = 0; i < 120; ++i) frameWork(i);  // warm-up: buffers grow to fit

    alloc_counter::Begin();
    for (int i = 120; i < 240; ++i) frameWork(i);
    EXPECT_EQ(alloc_counter::End(), 0);

    // The frames did real work.
    EXPECT_GT(lastValue, 0.0f);
    // The last frame, 239, is odd, so finger 2 ends 80 to the right and the axis is not zero.
    EXPECT_NE(Joystick::GetAxis("movement", "Horizontal"), 0.0f);
    // Twenty buttons with labels give 40 draws, so more than 40 needs other elements too.
    EXPECT_GT(frame.ui.size(), 40u);
}

}  // namespace
