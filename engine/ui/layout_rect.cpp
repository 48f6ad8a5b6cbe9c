/*
 * Works out rectangles from anchors, pivot and size delta, and keeps each node's local position in
 * step with them. Anchored positions are not stored but measured against the parent's current
 * rectangle. Changes of shape therefore go through reshape, which reads the anchored position,
 * applies the change, writes the position back and then carries the children along.
 */
#include "engine/ui/layout_rect.h"

#include <glm/common.hpp>

namespace engine {

const LayoutRect* LayoutRect::parentLayoutRect() const {
    const SceneNode* parent = node().parent();
    if (!parent) return nullptr;
    // The handle is checked too, so a destroyed rectangle leads to a fresh lookup. A parent that
    // had none is searched again on each call, which finds one added later.
    if (parent == cachedParent_)
        if (const LayoutRect* rect = cachedParentRect_.get()) return rect;
    LayoutRect* rect = parent->getComponent<LayoutRect>();
    cachedParent_ = parent;
    cachedParentRect_ = rect;
    return rect;
}

Rect LayoutRect::parentRect() const {
    const LayoutRect* parent = parentLayoutRect();
    // With an empty rectangle the size is just the size delta, and the anchored position equals
    // the local position.
    return parent ? parent->rect() : Rect{};
}

Vec2 LayoutRect::parentSize() const { return parentRect().size; }

Rect LayoutRect::rectIn(Vec2 parentSize) const {
    const Vec2 size = sizeIn(parentSize);
    return {-size * pivot_, size};
}

Vec2 LayoutRect::anchorReferenceIn(const Rect& parentRect) const {
    // With a parent from -100, 200 wide, anchors 0 and 1 and a pivot of 0.25, the point is at -100
    // + 200 × 0.25 = -50.
    return parentRect.min + parentRect.size * glm::mix(anchorMin_, anchorMax_, pivot_);
}

void LayoutRect::setLocalXY(Vec2 xy) {
    const Vec3& local = node().localPosition();
    node().setLocalPosition({xy.x, xy.y, local.z});
    // The last write decides: one made under a parent clears the flag, so onCreate does not
    // convert the position twice.
    placedWithoutParent_ = node().parent() == nullptr;
}

// A template's root is built without a parent, so it was placed against nothing: once it is
// in place under its parent, its anchored position and its children's places are made to
// mean there what they meant when it was built.
void LayoutRect::onCreate() {
    if (!placedWithoutParent_ || !node().parent()) return;
    // The children were placed against this size, with no parent to stretch across, so it serves
    // as their old rectangle.
    const Rect built = rectIn(Vec2(0.0f));
    setAnchoredPosition(Vec2(node().localPosition()));
    keepChildrenAfterReshape(built);
}

Vec2 LayoutRect::anchoredPosition() const { return Vec2(node().localPosition()) - anchorReferenceIn(parentRect()); }

void LayoutRect::setAnchoredPosition(Vec2 position) { setLocalXY(anchorReferenceIn(parentRect()) + position); }

template <class Change>
void LayoutRect::reshape(Change&& change) {
    // Position and old rectangle must be read before the change, since both depend on the anchors
    // and pivot it may alter.
    const Rect parent = parentRect();
    const Vec2 position = Vec2(node().localPosition()) - anchorReferenceIn(parent);
    const Rect old = rectIn(parent.size);
    change();
    setLocalXY(anchorReferenceIn(parent) + position);
    keepChildrenAfterReshape(old);
}

void LayoutRect::keepChildrenAfterReshape(const Rect& oldRect) {
    const Rect now = rect();
    // Ends the recursion at children whose shape stays the same, such as those that do not
    // stretch.
    if (now == oldRect) return;
    for (std::size_t i = 0; i < node().childCount(); ++i) {
        LayoutRect* child = node().child(i).getComponent<LayoutRect>();
        if (!child) continue;
        // If this rectangle grows from -50..50 to -100..100, a child anchored to its right edge at
        // local x 40 has position 40 - 50 = -10 and moves to 100 - 10 = 90.
        const Vec2 position = Vec2(child->node().localPosition()) - child->anchorReferenceIn(oldRect);
        const Rect childOld = child->rectIn(oldRect.size);
        child->setLocalXY(child->anchorReferenceIn(now) + position);
        child->keepChildrenAfterReshape(childOld);
    }
}

void LayoutRect::setAnchorMin(Vec2 anchorMin) {
    reshape([&] { anchorMin_ = anchorMin; });
}

void LayoutRect::setAnchorMax(Vec2 anchorMax) {
    reshape([&] { anchorMax_ = anchorMax; });
}

void LayoutRect::setAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    reshape([&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
    });
}

void LayoutRect::setPivot(Vec2 pivot) {
    reshape([&] { pivot_ = pivot; });
}

void LayoutRect::setSizeDelta(Vec2 sizeDelta) {
    reshape([&] { sizeDelta_ = sizeDelta; });
}

void LayoutRect::place(const RectPlacement& placement) {
    reshape([&] {
        anchorMin_ = placement.anchorMin;
        anchorMax_ = placement.anchorMax;
        pivot_ = placement.pivot;
        sizeDelta_ = placement.size;
    });
    // Comes last because reshape restores the previous anchored position.
    setAnchoredPosition(placement.position);
}

// A corner moves by `change`: the size grows against it, and the pivot moves by the part of
// the change that the pivot's side of the rectangle carries.
void LayoutRect::setOffsetMin(Vec2 offsetMin) {
    const Vec2 change = offsetMin - this->offsetMin();
    // Moving the left edge by 20 with pivot 0.25 and size delta 100 shifts the pivot by 15 and
    // leaves a size delta of 80. The right offset stays put: 15 + 80 × 0.75 = 75 = 100 × 0.75.
    const Vec2 position = anchoredPosition() + change * (Vec2(1.0f) - pivot_);
    reshape([&] { sizeDelta_ -= change; });
    setAnchoredPosition(position);
}

void LayoutRect::setOffsetMax(Vec2 offsetMax) {
    const Vec2 change = offsetMax - this->offsetMax();
    const Vec2 position = anchoredPosition() + change * pivot_;
    reshape([&] { sizeDelta_ += change; });
    setAnchoredPosition(position);
}

// In a parent 400 wide with anchors 0 and 1, a width of 300 needs a size delta of -100.
void LayoutRect::setWidth(float width) { setSizeDelta({width - parentSize().x * (anchorMax_.x - anchorMin_.x), sizeDelta_.y}); }

void LayoutRect::setHeight(float height) { setSizeDelta({sizeDelta_.x, height - parentSize().y * (anchorMax_.y - anchorMin_.y)}); }

std::array<Vec3, 4> LayoutRect::worldCorners() const {
    const Rect r = rect();
    const Mat4 toWorld = node().localToWorld();
    const Vec2 corners[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
    std::array<Vec3, 4> world;
    for (int i = 0; i < 4; ++i) world[i] = Vec3(toWorld * glm::vec4(corners[i], 0.0f, 1.0f));
    return world;
}

}  // namespace engine
