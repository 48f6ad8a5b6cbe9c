// The layout rectangle of a UI node, relative to its parent's rectangle.
//
//   anchorMin, anchorMax  fractions of the parent's size; equal on an axis = no stretching
//   pivot                 fraction of the rectangle's own size; it scales and rotates about it
//   sizeDelta             size minus the span of the anchors (the size itself when they meet)
//   anchoredPosition      the pivot relative to the anchor reference point (the point between
//                         the anchors, interpolated by the pivot)
//   offsetMin, offsetMax  lower-left corner relative to the anchor-min point, upper-right
//                         corner relative to the anchor-max point
// Per axis:  offsetMin = anchoredPosition − sizeDelta × pivot
//            offsetMax = anchoredPosition + sizeDelta × (1 − pivot)
//
// Setting an offset moves that corner only; setting the size delta keeps the pivot point in
// place; setting the anchored position moves the rectangle without resizing it; changing the
// anchors or the pivot keeps the anchored position and size delta. Whenever a rectangle
// changes, its children keep their own anchored positions and size deltas, so stretching
// children follow it.
//
// The node's local position is where the position lives (x and y; z is left alone), so
// moving the node moves the rectangle. Re-parenting a node keeps its local position, except
// for the root of a template: placed while it had no parent, it keeps its anchored position
// when it is instantiated under one.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A rectangle in some node's local units: its lower-left corner and its size.
struct Rect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 max() const { return min + size; }
    Vec2 centre() const { return min + size * 0.5f; }
    bool contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

// Everything that places a rectangle, for building screens in one statement.
struct RectPlacement {
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 position{0.0f};  // anchored position
    Vec2 size{100.0f};    // size delta
};

class LayoutRect : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    Vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
    Vec2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2(1.0f) - pivot_); }

    void setAnchorMin(Vec2 anchorMin);
    void setAnchorMax(Vec2 anchorMax);
    void setAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void setPivot(Vec2 pivot);
    void setSizeDelta(Vec2 sizeDelta);
    void setAnchoredPosition(Vec2 position);
    void setOffsetMin(Vec2 offsetMin);
    void setOffsetMax(Vec2 offsetMax);
    void place(const RectPlacement& placement);

    // The resulting size: the parent's size across the anchors plus the size delta.
    Vec2 size() const { return sizeIn(parentSize()); }
    float width() const { return size().x; }
    float height() const { return size().y; }
    // Changes the size delta so that the size becomes this, whatever the anchors.
    void setWidth(float width);
    void setHeight(float height);

    // The rectangle in the node's own units: the pivot is at the origin.
    Rect rect() const { return rectIn(parentSize()); }
    bool stretchesX() const { return anchorMin_.x != anchorMax_.x; }
    bool stretchesY() const { return anchorMin_.y != anchorMax_.y; }

    // Corners (lower-left, lower-right, upper-right, upper-left) through the node's world
    // transform: screen pixels on an overlay canvas.
    std::array<Vec3, 4> worldCorners() const;

protected:
    void onCreate() override;

private:
    const LayoutRect* parentLayoutRect() const;
    Vec2 parentSize() const;
    Rect parentRect() const;
    Vec2 sizeIn(Vec2 parentSize) const { return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_; }
    Rect rectIn(Vec2 parentSize) const;
    Vec2 anchorReferenceIn(const Rect& parentRect) const;
    void setLocalXY(Vec2 xy);
    // Runs a change of anchors, pivot or size delta, keeping the anchored position and
    // re-placing the children for the rectangle's new shape.
    template <class Change>
    void reshape(Change&& change);
    void keepChildrenAfterReshape(const Rect& oldRect);

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    // The parent's rectangle as last found; looked up again when the node moves to another
    // parent or that rectangle is destroyed.
    mutable const SceneNode* cachedParent_ = nullptr;
    mutable Handle<LayoutRect> cachedParentRect_;
    bool placedWithoutParent_ = false;
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f};
};

}  // namespace engine
