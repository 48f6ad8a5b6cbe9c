// Content the game will soon draw for the first time, listed so the scene renderer puts it
// on the GPU ahead. A texture's first draw decodes its file and uploads it with its mipmaps,
// more than a whole frame on a software renderer; taken ahead, one step a frame (a mesh, a
// decode, an upload), no frame carries more than one. Needs no GL: game code lists, the
// renderer of a window takes. Without a renderer (headless) the list is only kept.
//
//     engine.service<UploadAhead>()->addTexture("pie_cherry");
//
// Main thread only.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/assets/mesh_data.h"

namespace engine {

class UploadAhead {
public:
    struct Piece {
        std::shared_ptr<const MeshData> mesh;  // or
        std::string texture;                   // a texture asset's name
    };

    // Null meshes and empty names are left out.
    void addMesh(std::shared_ptr<const MeshData> mesh);
    void addTexture(std::string name);

    bool empty() const { return pieces_.empty(); }
    std::size_t size() const { return pieces_.size(); }
    // The next piece; only when not empty.
    const Piece& front() const { return pieces_.front(); }
    void pop() { pieces_.pop_front(); }

private:
    std::deque<Piece> pieces_;
};

}  // namespace engine
