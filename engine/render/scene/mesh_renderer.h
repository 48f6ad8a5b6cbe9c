// Draws a mesh at its node with a material of its own.
//
//     auto& plate = node.addComponent<MeshRenderer>();
//     plate.setMesh(assets.mesh("plate"));
//     plate.setBaseMap("plate");
//     wall.setBaseMap("wallpaper_mint_polka");  wall.setTextureScale({12, 12});
//
// Every renderer owns its material instance: changing one object's colour, texture or tiling
// changes no other object, even when both started from the same SurfaceMaterial. Meshes are
// shared, read-only data. The renderer is drawn while it is enabled and its node is active in
// the hierarchy; needs no GL (the scene renderer uploads meshes and textures when drawing).
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/assets/mesh_data.h"
#include "engine/core/component.h"
#include "engine/render/scene/bounds.h"
#include "engine/render/scene/surface_material.h"

namespace engine {

class MeshRenderer : public Component {
public:
    ~MeshRenderer() override;

    // Null or empty data draws nothing.
    void setMesh(std::shared_ptr<const MeshData> mesh);
    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }

    // This renderer's own material, to read or change in place.
    SurfaceMaterial& material() { return material_; }
    const SurfaceMaterial& material() const { return material_; }
    void setMaterial(SurfaceMaterial material) { material_ = std::move(material); }

    // The base-colour texture slot, by texture asset name; empty for none.
    void setBaseMap(std::string textureName) { material_.baseMap = std::move(textureName); }
    const std::string& baseMapName() const { return material_.baseMap; }
    // Tiling and shift of the base-colour texture.
    void setTextureScale(Vec2 scale) { material_.baseMapScale = scale; }
    Vec2 textureScale() const { return material_.baseMapScale; }
    void setTextureOffset(Vec2 offset) { material_.baseMapOffset = offset; }
    Vec2 textureOffset() const { return material_.baseMapOffset; }

    // Drawn this frame: enabled, active in the hierarchy, and with a mesh to draw.
    bool visible() const { return isActiveAndEnabled() && mesh_ && !mesh_->empty(); }
    // Around the mesh in the node's own space, and around the drawn mesh in the world.
    const Bounds& localBounds() const { return localBounds_; }
    Bounds worldBounds() const { return localBounds_.transformed(node().localToWorld()); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<const MeshData> mesh_;
    SurfaceMaterial material_;
    Bounds localBounds_;
};

}  // namespace engine
