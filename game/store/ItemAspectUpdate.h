// Gives a model the look of a catalogue item: its mesh, its material, and a height of 1 or 1.5.
// Sits on every node that shows an item (the playable food, the showroom model).
#pragma once

#include <memory>

#include "engine/assets/mesh_data.h"
#include "engine/core/component.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/surface_material.h"

class ItemAspectUpdate : public engine::Component {
public:
    // Both set by the template. The renderer's node is the one that is scaled; with no
    // renderer only the fitted collider below follows the new look.
    engine::Handle<engine::MeshRenderer> _modelMeshFilter;
    engine::Handle<engine::MeshRenderer> _modelMeshRenderer;
    // Optional: a body whose collider follows the model, an upright cylinder around the mesh
    // at its shown height (so a taller food stacks taller). Empty on models that never fall.
    engine::Handle<engine::RigidBody> _fittedBody;
    // How much of the model's radius the collider takes: a soft food bears weight only near
    // its middle, so an item resting further out than this tips off.
    float _fittedRadiusShare = 1.0f;

    // Replaces the mesh, the material and the model node's local scale: (1, 1.5, 1) with
    // _scale1_5, else (1, 1, 1), whatever it was before.
    void UpdateAspect(std::shared_ptr<const engine::MeshData> _newMesh, const engine::SurfaceMaterial& _newMaterial, bool _scale1_5);

    // An upright cylinder around the mesh's bounds, its height stretched by heightScale and its
    // radius scaled by radiusShare.
    static engine::Collider fittedCollider(const engine::MeshData& mesh, float heightScale, float radiusShare);
};
