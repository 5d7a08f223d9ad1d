#pragma once
// The loading overlay of a scene change, on its own canvas over everything; inactive until a
// scene change puts it up.
#include <string_view>

class LoadingCanvas;
class Scene;

LoadingCanvas& BuildLoadingOverlay(Scene& scene, std::string_view hint);
