#include "engine/physics/contact_tracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <tuple>

#include "engine/physics/body.h"

namespace engine {
namespace {

// A body resting on another settles at a distance of about zero, on either side; points that
// Bullet keeps ahead of a body approaching fast lie further out.
constexpr float kTouchDistance = 0.002f;

bool hasTouchingPoint(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() <= kTouchDistance) return true;
    return false;
}

}  // namespace

// Most substeps change nothing: each manifold only marks its pair as still touching, and the
// lists are rebuilt only when a pair began or ended.
void ContactTracker::update(btDispatcher& dispatcher, std::vector<PhysicsEvent>& events) {
    seen_.assign(touching_.size(), false);
    began_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        const Body& a = Body::of(*manifold.getBody0());
        const Body& b = Body::of(*manifold.getBody1());
        Pair pair;
        if (a.isTrigger || b.isTrigger) {
            if (a.isTrigger && b.isTrigger) continue;
            pair = a.isTrigger ? Pair{a.id, b.id, true} : Pair{b.id, a.id, true};
        } else {
            pair = a.id < b.id ? Pair{a.id, b.id, false} : Pair{b.id, a.id, false};
        }
        const auto found = std::lower_bound(touching_.begin(), touching_.end(), pair);
        if (found != touching_.end() && *found == pair) seen_[static_cast<std::size_t>(found - touching_.begin())] = true;
        else if (hasTouchingPoint(manifold)) began_.push_back(pair);
    }
    const bool anyEnded = std::find(seen_.begin(), seen_.end(), false) != seen_.end();
    if (began_.empty() && !anyEnded) return;

    const auto firstNew = events.size();
    std::sort(began_.begin(), began_.end());
    began_.erase(std::unique(began_.begin(), began_.end()), began_.end());
    for (const Pair& p : began_)
        events.push_back({p.isTrigger ? PhysicsEventType::TriggerEnter : PhysicsEventType::ContactBegin, p.first, p.second});
    // The pairs still touching and those that began, both sorted, merged in one pass into the
    // kept list, which then trades places with touching_ so both keep their room.
    kept_.clear();
    auto next = began_.begin();
    for (std::size_t i = 0; i < touching_.size(); ++i) {
        const Pair& p = touching_[i];
        if (!seen_[i]) {
            events.push_back({p.isTrigger ? PhysicsEventType::TriggerExit : PhysicsEventType::ContactEnd, p.first, p.second});
            continue;
        }
        for (; next != began_.end() && *next < p; ++next) kept_.push_back(*next);
        kept_.push_back(p);
    }
    kept_.insert(kept_.end(), next, began_.end());
    touching_.swap(kept_);
    std::sort(events.begin() + static_cast<std::ptrdiff_t>(firstNew), events.end(), [](const PhysicsEvent& x, const PhysicsEvent& y) {
        return std::tie(x.type, x.first, x.second) < std::tie(y.type, y.first, y.second);
    });
}

void ContactTracker::forget(BodyId id) {
    std::erase_if(touching_, [id](const Pair& p) { return p.first == id || p.second == id; });
}

}  // namespace engine
