/*
 * Keeps the table of 32 layer names and translates between names, indices and bit masks. The table
 * sits in ProcessState and starts with the built-in names; an empty string marks a slot without
 * one. NameToLayer is the shared lookup: GetMask builds masks from it, and both RegisterLayer
 * forms use it to keep a name from standing for two layers.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"

namespace {

// Slots 3, 6 and 7 stay empty here, but the search for a free slot starts at 8 and never hands
// them out.
std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
    std::array<std::string, LayerMask::kLayerCount> n{};
    n[Layers::Default] = "Default";
    n[Layers::TransparentFX] = "TransparentFX";
    n[Layers::IgnoreRaycast] = "Ignore Raycast";
    n[Layers::Water] = "Water";
    n[Layers::UI] = "UI";
    return n;
}

struct LayerNames {
    std::array<std::string, LayerMask::kLayerCount> names = DefaultNames();
};

std::array<std::string, LayerMask::kLayerCount>& Names() { return ProcessState::Part<LayerNames>().names; }

constexpr int kFirstUserLayer = 8;

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them, layer 3 in the default table.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // Static, because the caller gets a reference that must outlive the call.
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("LayerMask.GetMask: no layer is named '" + std::string(n) +
                         "'; it is left out of the mask");
            continue;
        }
        // Water (4) and UI (5) give 16 | 32 = 48; a name listed twice sets the same bit again.
        mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::RegisterLayer(std::string_view name) {
    if (name.empty()) {
        Log::Error("LayerMask.RegisterLayer: a layer needs a name");
        return -1;
    }
    // Makes repeated registration harmless: the same name gets its old index and takes no second
    // slot.
    if (int existing = NameToLayer(name); existing >= 0) return existing;
    auto& names = Names();
    for (int i = kFirstUserLayer; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)].empty()) {
            names[static_cast<size_t>(i)] = std::string(name);
            return i;
        }
    Log::Error("LayerMask.RegisterLayer: all layers are taken; '" + std::string(name) + "' was not added");
    return -1;
}

bool LayerMask::RegisterLayer(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount || name.empty()) {
        Log::Error("LayerMask.RegisterLayer: layer " + std::to_string(layer) + " with name '" +
                   std::string(name) + "' is not a valid layer");
        return false;
    }
    const int existing = NameToLayer(name);
    // A name already on this very layer passes, so registering the same pair twice succeeds.
    if (existing >= 0 && existing != layer) {
        Log::Error("LayerMask.RegisterLayer: '" + std::string(name) + "' already names layer " +
                   std::to_string(existing));
        return false;
    }
    // Replaces whatever name the slot had, a built-in one included; the old name then no longer
    // finds this layer.
    Names()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

void LayerMask::ResetToDefaults() {
    Names() = DefaultNames();
}
