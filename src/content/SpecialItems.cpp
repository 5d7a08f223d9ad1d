/*
 * Builds four look-at items and the side cabinet that carries two of them, with meshes put
 * together from simple shapes. Build finds the floor point under the player's seat and places
 * everything as offsets from it; Item then gives each object its layer, collider, mesh and
 * components. The item meshes are modelled from y = 0 upwards, so an item's position is the point
 * it rests on.
 */
#include "content/SpecialItems.h"

#include "content/Classroom.h"
#include "content/MeshKit.h"
#include "content/Palette.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "player/OutlineA.h"
#include "player/SpecialItem.h"
#include "shell/GameLayers.h"

namespace {

// Short enough to stand beside the chair without reaching the desk in front.
constexpr float kCabinetDepth = 0.56f;

SpecialItem& Item(Transform& parent, const char* name, ObjectType type, const Vector3& base, MeshPtr mesh,
                  const Vector3& colliderSize) {
    GameObject& go = GameObject::Create(name, &parent);
    go.layer(GameLayers::InteractableObject);
    go.transform().position(base);
    auto& box = go.AddComponent<BoxCollider>();
    box.size(colliderSize);
    // Raised by half the height because the item's origin is at its bottom: a box 0.3 high spans 0
    // to 0.3 above `base`.
    box.center({0, colliderSize.y * 0.5f, 0});
    MeshObject(go.transform(), "Model", std::move(mesh));
    SpecialItem& item = go.AddComponent<SpecialItem>();
    item.type = type;
    go.AddComponent<OutlineA>().color = 1;
    return item;
}

MeshPtr Bin() {
    MeshKit k;
    k.Cylinder({0, 0.12f, 0}, 0.1f, 0.24f, Color(0.3f, 0.55f, 0.8f), 10)
        .Cylinder({0, 0.235f, 0}, 0.105f, 0.015f, Color(0.22f, 0.42f, 0.65f), 10);
    // The bin is 0.24 high and these centres lie at 0.25 to 0.28, so the paper heaps up over the
    // rim.
    const Vector3 balls[] = {
        {0.03f, 0.25f, 0.02f}, {-0.04f, 0.255f, -0.02f}, {0.0f, 0.28f, -0.04f}, {-0.02f, 0.26f, 0.05f}};
    for (const Vector3& b : balls) k.Sphere(b, 0.038f, Color(0.97f, 0.97f, 0.92f), 6, 4);
    return k.Build("PaperBin");
}

MeshPtr Stapler() {
    MeshKit k;
    // The -6 pitch lifts the red arm's +z end off the base, while the small block joins the two at
    // the -z end.
    k.Box({0, 0.01f, 0}, {0.045f, 0.02f, 0.15f}, Color(0.2f, 0.2f, 0.24f))
        .Box({0, 0.035f, 0.005f}, {0.04f, 0.025f, 0.14f}, Color(0.9f, 0.2f, 0.2f), {-6, 0, 0})
        .Box({0, 0.024f, -0.065f}, {0.03f, 0.03f, 0.02f}, Color(0.2f, 0.2f, 0.24f));
    return k.Build("Stapler");
}

MeshPtr Bucket() {
    MeshKit k;
    // The two bars meet 0.28 above the base to form the handle, the same height as the collider
    // Build passes for the bucket.
    k.Cylinder({0, 0.1f, 0}, 0.1f, 0.2f, Color(0.95f, 0.8f, 0.25f), 12)
        .Cylinder({0, 0.185f, 0}, 0.09f, 0.02f, Color(0.4f, 0.7f, 1.0f), 12)
        .Bar({-0.1f, 0.2f, 0}, {0, 0.28f, 0}, 0.01f, Color(0.5f, 0.5f, 0.55f))
        .Bar({0, 0.28f, 0}, {0.1f, 0.2f, 0}, 0.01f, Color(0.5f, 0.5f, 0.55f));
    return k.Build("Bucket");
}

MeshPtr BooksAndEraser() {
    MeshKit k;
    // Centres at 0.015, 0.045 and 0.075 with a height of 0.03 stack the layers without gaps. The
    // blue band is 0.001 wider and taller than the eraser, which keeps their faces from
    // coinciding.
    k.Box({0, 0.015f, 0}, {0.17f, 0.03f, 0.22f}, Color(0.3f, 0.6f, 0.4f))
        .Box({0.005f, 0.045f, 0.005f}, {0.16f, 0.03f, 0.21f}, Color(0.9f, 0.45f, 0.3f), {0, 8, 0})
        .Box({0, 0.075f, 0.0f}, {0.05f, 0.03f, 0.08f}, Color(0.98f, 0.55f, 0.65f), {0, -20, 0})
        .Box({0.012f, 0.075f, 0.028f}, {0.051f, 0.031f, 0.03f}, Color(0.35f, 0.55f, 0.95f), {0, -20, 0});
    return k.Build("BooksAndEraser");
}

MeshPtr Cabinet() {
    // The top board ends at 0.605 + 0.01 = 0.615, the height at which Build sets the bin and the
    // bucket; change both together.
    MeshKit k;
    // Its door faces -x, towards the player's chair.
    k.Box({0, 0.3f, 0}, {0.34f, 0.6f, kCabinetDepth}, Palette::kShelf)
        .Box({-0.172f, 0.3f, 0}, {0.01f, 0.5f, kCabinetDepth - 0.1f}, Color(0.75f, 0.57f, 0.38f))
        .Sphere({-0.18f, 0.45f, 0.17f}, 0.02f, Palette::kBrass, 6, 4)
        .Box({0, 0.605f, 0}, {0.36f, 0.02f, kCabinetDepth + 0.02f}, Color(0.56f, 0.4f, 0.26f));
    return k.Build("SideCabinet");
}

}  // namespace

std::vector<SpecialItem*> SpecialItems::Build(const Classroom& room) {
    Transform& parent = *room.specials;
    const Vector3 seat =
        room.seats[static_cast<size_t>(room.playerSeat)] - Vector3(0, Classroom::kPupilRootHeight, 0);
    const float deskTop = Classroom::kDeskTop;

    // The little cabinet on the aisle side of the player's chair, its top within reach of a look.
    const Vector3 cabinet = seat + Vector3(0.43f, 0, -0.13f);
    GameObject& cab = GameObject::Create("SideCabinet", &parent);
    cab.transform().position(cabinet);
    MeshObject(cab.transform(), "Model", Cabinet());
    auto& box = cab.AddComponent<BoxCollider>();
    box.size({0.34f, 0.62f, kCabinetDepth});
    box.center({0, 0.31f, 0});
    // Uses the same box as the collider, so agents are kept off the same space that physics
    // blocks.
    auto& obstacle = cab.AddComponent<NavMeshObstacle>();
    obstacle.size({0.34f, 0.62f, kCabinetDepth});
    obstacle.center({0, 0.31f, 0});

    std::vector<SpecialItem*> items;
    // Bin and bucket sit 0.13 either side of the cabinet's middle. With colliders 0.22 deep they
    // span 0.02 to 0.24 on each side, leaving 0.04 between them and staying within the half depth
    // of 0.28.
    items.push_back(&Item(parent, "PaperBin", ObjectType::PaperBall, cabinet + Vector3(-0.02f, 0.615f, 0.13f),
                          Bin(), {0.22f, 0.3f, 0.22f}));
    items.push_back(&Item(parent, "Bucket", ObjectType::WaterBall, cabinet + Vector3(-0.02f, 0.615f, -0.13f),
                          Bucket(), {0.22f, 0.28f, 0.22f}));
    // Across the desk the stapler's collider spans -0.195 to -0.105 and the books' 0.045 to 0.235,
    // so 0.15 stays free between them.
    items.push_back(&Item(parent, "Stapler", ObjectType::PaperClip, seat + Vector3(-0.15f, deskTop, 0.28f),
                          Stapler(), {0.09f, 0.08f, 0.17f}));
    items.push_back(&Item(parent, "BooksAndEraser", ObjectType::Eraser, seat + Vector3(0.14f, deskTop, 0.31f),
                          BooksAndEraser(), {0.19f, 0.11f, 0.23f}));
    return items;
}
