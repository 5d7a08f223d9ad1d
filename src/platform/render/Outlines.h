#pragma once
// The outline renderer: objects registered here get a coloured outline around every mesh they
// show (their own mesh renderers and their children's), drawn over everything so it shows through
// whatever stands in front. An object that is destroyed simply drops out.
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/render/gl/RenderFrame.h"

class GameObject;
class MeshRenderer;

class Outlines {
public:
    static constexpr Color kDefaultColor{1.0f, 0.85f, 0.1f, 1.0f};

    // Adding an object that is already outlined changes its colour and width.
    static void Add(GameObject& go, Color color = kDefaultColor, float widthPx = 3.0f);
    static void Remove(GameObject& go);
    static bool Contains(const GameObject& go);
    static int count();
    static void Clear();

    // Outline draws for the registered objects that are active, one per enabled mesh renderer.
    static void AppendTo(std::vector<OutlineDraw>& out);

private:
    struct Entry {
        Ref<GameObject> object;
        Color color;
        float width;
    };
    static std::vector<Entry>& entries();
    static void Prune();
};
