#include "engine/physics/contact_tracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <iterator>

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

void ContactTracker::update(btDispatcher& dispatcher, std::vector<PhysicsEvent>& events) {
    current_.clear();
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
        const bool wasTouching = std::binary_search(touching_.begin(), touching_.end(), pair);
        if (wasTouching || hasTouchingPoint(manifold)) current_.push_back(pair);
    }
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

    const auto firstNew = events.size();
    auto report = [&](const std::vector<Pair>& from, const std::vector<Pair>& without,
                      PhysicsEventType contact, PhysicsEventType trigger) {
        std::vector<Pair> changed;
        std::set_difference(from.begin(), from.end(), without.begin(), without.end(),
                            std::back_inserter(changed));
        for (const Pair& p : changed)
            events.push_back({p.isTrigger ? trigger : contact, p.first, p.second});
    };
    report(current_, touching_, PhysicsEventType::ContactBegin, PhysicsEventType::TriggerEnter);
    report(touching_, current_, PhysicsEventType::ContactEnd, PhysicsEventType::TriggerExit);
    std::sort(events.begin() + static_cast<std::ptrdiff_t>(firstNew), events.end(),
              [](const PhysicsEvent& x, const PhysicsEvent& y) {
                  return std::tie(x.type, x.first, x.second) < std::tie(y.type, y.first, y.second);
              });
    touching_.swap(current_);
}

void ContactTracker::forget(BodyId id) {
    std::erase_if(touching_, [id](const Pair& p) { return p.first == id || p.second == id; });
}

}  // namespace engine
