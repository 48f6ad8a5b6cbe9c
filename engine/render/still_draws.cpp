/*
 * Compares each frame's opaque draws with those of the frame before, counts how long each has
 * looked the same, and decides whether the still layer is reused, rebuilt or left alone. plan()
 * drives it: it hashes the draws, sorts them, picks a StillPlan and marks the held draws for the
 * caller. Three lists of the same entry type carry the state: last_ from the previous frame, now_
 * for this one, and layer_ for what the layer holds. find() searches them, so each must be in hash
 * order by then.
 */
#include "engine/render/still_draws.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// FNV-1a over the bytes of the values that make a draw look the way it does.
class Hasher {
public:
    template <class T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (const unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001b3ull;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The fields go in one by one, so padding bytes, whose values are unspecified, stay out of the
// hash. Mesh and texture count by address, not by content.
std::uint64_t hashOf(const Mesh* mesh, const Material& m, const glm::mat4& world) {
    Hasher h;
    h.add(mesh);
    h.add(world);
    h.add(m.colour);
    h.add(m.baseMap.get());
    h.add(m.baseMapScale);
    h.add(m.baseMapOffset);
    h.add(m.unlit);
    h.add(m.transparent);
    h.add(m.specular);
    h.add(m.shininess);
    return h.value();
}

// This comparison decides a match; the hash only narrows the search. A field that affects pixels
// but is missing here and in hashOf() would let a changed draw pass as still.
bool sameLook(const Material& a, const Material& b) {
    return a.colour == b.colour && a.baseMap == b.baseMap && a.baseMapScale == b.baseMapScale && a.baseMapOffset == b.baseMapOffset &&
           a.unlit == b.unlit && a.transparent == b.transparent && a.specular == b.specular && a.shininess == b.shininess;
}

bool sameCamera(const Camera& a, const Camera& b) {
    return a.position == b.position && a.rotation == b.rotation && a.fieldOfView == b.fieldOfView && a.nearClip == b.nearClip &&
           a.farClip == b.farClip && a.viewport == b.viewport;
}

bool sameLighting(const Lighting& a, const Lighting& b) {
    return a.direction == b.direction && a.colour == b.colour && a.intensity == b.intensity && a.ambient == b.ambient;
}

bool sameSetting(const FrameSetting& a, const FrameSetting& b) {
    return a.viewport == b.viewport && sameCamera(a.camera, b.camera) && sameLighting(a.lighting, b.lighting) &&
           a.clearColour == b.clearColour;
}

}  // namespace

const StillDraws::Seen* StillDraws::find(const std::vector<Seen>& seen, std::uint64_t hash, const Mesh* mesh, const Material& material,
                                         const glm::mat4& world) {
    // Different draws can share a hash, so the walk goes through the whole run of equal hashes
    // before giving up with null.
    auto it = std::lower_bound(seen.begin(), seen.end(), hash, [](const Seen& s, std::uint64_t h) { return s.hash < h; });
    for (; it != seen.end() && it->hash == hash; ++it)
        if (it->mesh == mesh && it->world == world && sameLook(it->material, material)) return &*it;
    return nullptr;
}

const StillDraws::Seen* StillDraws::find(const std::vector<Seen>& seen, const Seen& entry) {
    return find(seen, entry.hash, entry.mesh, entry.material, entry.world);
}

StillPlan StillDraws::plan(const FrameSetting& setting, std::span<MeshDraw> opaque) {
    // A new setting changes the pixels of every draw, so none gets a predecessor and all counts
    // restart at 0.
    const bool sameAsLast = hasLast_ && sameSetting(setting, lastSetting_);
    now_.clear();
    for (std::size_t i = 0; i < opaque.size(); ++i) {
        MeshDraw& draw = opaque[i];
        draw.held = false;
        const std::uint64_t hash = hashOf(draw.mesh, draw.material, draw.world);
        const Seen* before = sameAsLast ? find(last_, hash, draw.mesh, draw.material, draw.world) : nullptr;
        // A draw first seen gets 0 and each repeat adds 1, so with kSettleFrames at 10 it settles
        // on its eleventh identical frame.
        now_.push_back({hash, draw.mesh, draw.material, draw.world, before ? before->sameFrames + 1 : 0, static_cast<std::uint32_t>(i)});
    }
    // Sorting loses the order of opaque, which is why each entry carries its index.
    std::sort(now_.begin(), now_.end(), [](const Seen& a, const Seen& b) { return a.hash < b.hash; });
    const auto settled = [](const Seen& s) { return s.sameFrames >= kSettleFrames; };

    // Usable while everything it holds is still drawn, unchanged, under the same setting.
    const bool usable = layerValid_ && sameSetting(setting, layerSetting_) &&
                        std::all_of(layer_.begin(), layer_.end(), [&](const Seen& held) { return find(now_, held) != nullptr; });
    const bool settledOutside =
        std::any_of(now_.begin(), now_.end(), [&](const Seen& s) { return settled(s) && !(usable && find(layer_, s)); });

    StillPlan result = StillPlan::DrawAll;
    if (usable && !settledOutside) {
        // Held follows what the layer contains, not the count: these are the draws whose pixels
        // the copy brings in.
        for (const Seen& s : now_) opaque[s.index].held = find(layer_, s) != nullptr;
        result = StillPlan::Reuse;
    } else if (std::any_of(now_.begin(), now_.end(), settled)) {
        layer_.clear();
        for (const Seen& s : now_) {
            if (!settled(s)) continue;
            // now_ is in hash order, so layer_ comes out sorted too, as find() needs.
            layer_.push_back(s);
            opaque[s.index].held = true;
        }
        layerValid_ = true;
        layerSetting_ = setting;
        result = StillPlan::Rebuild;
    } else {
        forgetLayer();
    }

    // The sorted list becomes next frame's last_, and the old list's storage serves the next now_.
    std::swap(last_, now_);
    lastSetting_ = setting;
    hasLast_ = true;
    return result;
}

// The counts in last_ stay, so draws that had settled and remain unchanged give a Rebuild on the
// next frame without waiting again.
void StillDraws::forgetLayer() {
    layerValid_ = false;
    layer_.clear();
}

}  // namespace engine
