#pragma once
// Marks an object that can be outlined and carries its outline settings. At creation it finds the
// parts the outline renderer draws from: the renderer, the sprite renderer and the mesh holder,
// each on the object itself or else on its first active descendant (depth first, in child order),
// so an object whose mesh sits on a child is outlined all the same. Registering hands the object
// to the outline renderer; unregistering takes it away again.
//
// The engine's characters are jointed rigs of plain mesh renderers, so there is no skinned
// renderer to look for; a mesh renderer is both the renderer and the holder of its mesh.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/render/Mesh.h"

class MeshRenderer;
class SpriteRenderer;

class OutlineA : public Component {
public:
    // What a renderer draws with, as the outline renderer may want to copy it.
    struct Material {
        Color color;
        bool unlit = false;
        bool operator==(const Material&) const = default;
    };

    int color = 1;  // which of the outline colours: 0 white, 1 gold, 2 red, 3 green
    bool eraseRenderer = false;
    float widthPx = 3.0f;

    void Awake() override;
    void OnDestroy() override;

    MeshRenderer* Renderer() const { return renderer_.get(); }
    ::SpriteRenderer* SpriteRenderer() const { return spriteRenderer_.get(); }
    // The mesh holder's mesh; empty when no part holds one.
    const MeshPtr& MeshFilter() const { return meshFilter_; }
    // Whether the renderer is drawn and some camera has it in view.
    bool IsVisible() const;
    // The renderer's materials as of the first request; later requests return the same list even
    // if the renderer has changed since.
    const std::vector<Material>& SharedMaterials();

    void Register();
    void Unregister();
    bool registered() const { return registered_; }

    static Color ColorOf(int index);

private:
    Ref<MeshRenderer> renderer_;
    Ref<::SpriteRenderer> spriteRenderer_;
    MeshPtr meshFilter_;
    std::vector<Material> _SharedMaterials;
    bool materialsFetched_ = false;
    bool registered_ = false;
};
