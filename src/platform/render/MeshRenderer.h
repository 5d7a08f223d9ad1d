#pragma once
// Draws a mesh asset at its object's world placement (position, rotation and scale, parents
// included), in a colour multiplied with the mesh's vertex colours. Alpha below 1 draws see-through.
#include "platform/core/Component.h"
#include "platform/render/ComponentList.h"
#include "platform/render/Mesh.h"

class MeshRenderer : public Component {
public:
    MeshPtr mesh;
    Color color = Color::white();
    bool castShadows = true;
    bool receiveShadows = true;
    bool unlit = false;  // flat colour, no light: glows, markers

    // Enabled mesh renderers (inactive objects included until their OnDisable).
    static const ComponentList<MeshRenderer>& all() { return list(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    static ComponentList<MeshRenderer>& list();
    int slot_ = -1;
};
