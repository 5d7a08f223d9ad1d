#include <gtest/gtest.h>

#include "RenderSceneTest.h"
#include "platform/render/Screen.h"

namespace {

void ExpectNear(const Vector3& got, const Vector3& want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

TEST_F(RenderSceneTest, ScreenPointsRoundTripThroughTheWorld) {
    Camera& cam = MakeCamera("cam", {1, 3, -6}, {0, 0.5f, 2});
    cam.fieldOfView = 50;
    Frames(1);
    ASSERT_EQ(Screen::size(), glm::ivec2(1280, 720));

    // A point straight ahead lands in the middle of the screen at its distance.
    const Vector3 ahead = cam.transform().position() + cam.transform().forward() * 7.0f;
    ExpectNear(cam.WorldToScreenPoint(ahead), {640, 360, 7}, 1e-3f);

    // Screen point -> ray -> the point at that depth -> the same screen point, in the corners
    // too, and in a camera drawing into half the screen.
    for (const Rect& viewport : {Rect{0, 0, 1, 1}, Rect{0.5f, 0, 0.5f, 1}}) {
        cam.rect = viewport;
        const Vector3 pixels[] = {{640, 360, 4}, {3, 5, 2}, {1270, 710, 15}, {900, 120, 0.5f}};
        for (const Vector3& s : pixels) {
            const Ray ray = cam.ScreenPointToRay(s);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The ray starts on the near plane.
            EXPECT_NEAR(glm::dot(ray.origin - cam.transform().position(), cam.transform().forward()),
                        cam.nearClipPlane, 1e-4f);
            const Vector3 world = cam.ScreenToWorldPoint(s);
            const Vector3 back = cam.WorldToScreenPoint(world);
            ExpectNear(back, s, 2e-3f * std::max(1.0f, s.z));
            // The world point lies on the ray.
            const Vector3 along = world - ray.origin;
            EXPECT_NEAR(glm::length(glm::cross(along, ray.direction)), 0.0f, 1e-3f * s.z);
        }
    }

    // Viewport points are fractions of the camera's own rect.
    cam.rect = {0.5f, 0, 0.5f, 1};
    const Vector3 w = cam.ViewportToWorldPoint({0.5f, 0.5f, 3});
    ExpectNear(cam.WorldToScreenPoint(w), {960, 360, 3}, 2e-3f);
    ExpectNear(cam.WorldToViewportPoint(w), {0.5f, 0.5f, 3}, 1e-4f);
    EXPECT_EQ(cam.pixelWidth(), 640);
    EXPECT_FLOAT_EQ(cam.aspect(), 640.0f / 720.0f);

    // Behind the camera reads as a negative distance.
    EXPECT_LT(cam.WorldToScreenPoint(cam.transform().position() - cam.transform().forward()).z, 0.0f);
}

TEST_F(RenderSceneTest, MainCameraIsTheTaggedOneAndTheViewIsTheDeepest) {
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::view(), nullptr);

    Camera& first = MakeCamera("first", {0, 1, -5}, {0, 0, 0});
    Camera& cutScene = MakeCamera("cut scene", {5, 2, 0}, {0, 0, 0}, 10);
    EXPECT_EQ(Camera::main(), &first);  // nothing tagged: the first enabled
    Camera& pupil = MakeCamera("pupil", {0, 1.2f, -3}, {0, 1, 0}, -1);
    pupil.gameObject().tag("MainCamera");
    EXPECT_EQ(Camera::main(), &pupil);
    EXPECT_EQ(Camera::view(), &cutScene);

    // The frame is drawn from the view camera, with its lens and background.
    cutScene.fieldOfView = 35;
    cutScene.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    Frames(1);
    EXPECT_NEAR(glm::distance(render->frame().camera.position, Vector3(5, 2, 0)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(render->frame().camera.fovYDegrees, 35);
    EXPECT_EQ(render->frame().clearColor, RenderColor(0.1f, 0.2f, 0.3f, 1));

    // Switching the cut-scene camera off hands the view back; a disabled main falls back.
    cutScene.gameObject().SetActive(false);
    Frames(1);
    EXPECT_NEAR(glm::distance(render->frame().camera.position, Vector3(0, 1, -5)), 0.0f, 1e-5f);
    pupil.enabled(false);
    EXPECT_EQ(Camera::main(), &first);
    Destroy(first.gameObject());
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 0u);
}

}  // namespace
