/*
 * Creates the camera and the canvas in the scene and returns the canvas object for the caller to
 * fill.
 */
#include "content/ScreenCanvas.h"

#include "content/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

GameObject& BuildScreenCanvas(Scene& scene, const Color& clear, const Color& top, const Color& bottom) {
    GameObject& cam = scene.CreateGameObject("Camera");
    cam.tag("MainCamera");
    cam.AddComponent<Camera>().backgroundColor = clear;

    GameObject& canvasGo = UiKit::MakeCanvas(scene, "Canvas", 0);
    Image& bg = UiKit::Stretched(canvasGo.transform(), "Background", top);
    // The upper colour went in through Stretched; this adds the lower one.
    bg.gradient = true;
    bg.colorBottom = bottom;
    return canvasGo;
}
