#pragma once
// Layout items and anchors: what constraints refer to. A layout item is a
// view or a layout guide, held without ownership (it reads as null once the
// item is gone); an anchor is an item with one of its attributes.

#include "UIKit/Geometry.h"

#include <memory>
#include <string>

namespace UIKit {

class UIView;
class UILayoutGuide;
class NSLayoutConstraint;
class NSLayoutXAxisAnchor;
class NSLayoutYAxisAnchor;
class NSLayoutDimension;

// Raw values as the platform's.
enum class NSLayoutAttribute {
    notAnAttribute = 0,
    left = 1,
    right = 2,
    top = 3,
    bottom = 4,
    leading = 5,
    trailing = 6,
    width = 7,
    height = 8,
    centerX = 9,
    centerY = 10,
    lastBaseline = 11,
    firstBaseline = 12,
};

enum class NSLayoutRelation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };

std::string toString(NSLayoutAttribute attribute);

namespace detail {
// The identity of a view or guide, owned by it; constraints keep it weakly.
struct LayoutItemNode {
    UIView* view = nullptr;
    UILayoutGuide* guide = nullptr;
};
}  // namespace detail

// A view or a layout guide. Both give the same ten anchors, so code may hold
// either and constrain to it.
class LayoutItem {
public:
    LayoutItem() = default;
    LayoutItem(const UIView& view);            // NOLINT(google-explicit-constructor)
    LayoutItem(const UILayoutGuide& guide);    // NOLINT(google-explicit-constructor)
    LayoutItem(const std::shared_ptr<UIView>& view);          // NOLINT: null gives a null item
    LayoutItem(const std::shared_ptr<UILayoutGuide>& guide);  // NOLINT

    UIView* view() const { return node() ? m_raw->view : nullptr; }
    UILayoutGuide* guide() const { return node() ? m_raw->guide : nullptr; }
    // The view itself, or the view that owns the guide.
    UIView* owningView() const;
    bool isNull() const { return m_node.expired(); }
    explicit operator bool() const { return !isNull(); }
    bool operator==(const LayoutItem& other) const;
    std::string description() const;

    NSLayoutXAxisAnchor leadingAnchor() const;
    NSLayoutXAxisAnchor trailingAnchor() const;
    NSLayoutXAxisAnchor leftAnchor() const;
    NSLayoutXAxisAnchor rightAnchor() const;
    NSLayoutXAxisAnchor centerXAnchor() const;
    NSLayoutYAxisAnchor topAnchor() const;
    NSLayoutYAxisAnchor bottomAnchor() const;
    NSLayoutYAxisAnchor centerYAnchor() const;
    NSLayoutDimension widthAnchor() const;
    NSLayoutDimension heightAnchor() const;

private:
    // Layout reads items many times a pass: the node is read in place while
    // the weak reference says it lives, without taking a share of it (items
    // are read on the thread that has their views).
    const detail::LayoutItemNode* node() const { return m_node.expired() ? nullptr : m_raw; }
    void hold(std::weak_ptr<detail::LayoutItemNode> node) {
        m_raw = node.lock().get();
        m_node = std::move(node);
    }

    std::weak_ptr<detail::LayoutItemNode> m_node;
    const detail::LayoutItemNode* m_raw = nullptr;
};

class NSLayoutAnchorBase {
public:
    const LayoutItem& item() const { return m_item; }
    NSLayoutAttribute attribute() const { return m_attribute; }

protected:
    NSLayoutAnchorBase(LayoutItem item, NSLayoutAttribute attribute) : m_item(std::move(item)), m_attribute(attribute) {}
    std::shared_ptr<NSLayoutConstraint> make(NSLayoutRelation relation, const NSLayoutAnchorBase* other,
                                             CGFloat multiplier, CGFloat constant) const;

private:
    LayoutItem m_item;
    NSLayoutAttribute m_attribute;
};

// Edges and centres along one axis; constraints only pair anchors of one axis.
class NSLayoutXAxisAnchor : public NSLayoutAnchorBase {
public:
    NSLayoutXAxisAnchor(LayoutItem item, NSLayoutAttribute attribute);
    std::shared_ptr<NSLayoutConstraint> constraintEqualTo(const NSLayoutXAxisAnchor& anchor, CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualTo(const NSLayoutXAxisAnchor& anchor,
                                                                       CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualTo(const NSLayoutXAxisAnchor& anchor,
                                                                    CGFloat constant = 0) const;
    // The standard 8-point gap after `anchor`, times the multiplier.
    std::shared_ptr<NSLayoutConstraint> constraintEqualToSystemSpacingAfter(const NSLayoutXAxisAnchor& anchor,
                                                                            CGFloat multiplier = 1) const;
};

class NSLayoutYAxisAnchor : public NSLayoutAnchorBase {
public:
    NSLayoutYAxisAnchor(LayoutItem item, NSLayoutAttribute attribute);
    std::shared_ptr<NSLayoutConstraint> constraintEqualTo(const NSLayoutYAxisAnchor& anchor, CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualTo(const NSLayoutYAxisAnchor& anchor,
                                                                       CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualTo(const NSLayoutYAxisAnchor& anchor,
                                                                    CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintEqualToSystemSpacingBelow(const NSLayoutYAxisAnchor& anchor,
                                                                            CGFloat multiplier = 1) const;
};

class NSLayoutDimension : public NSLayoutAnchorBase {
public:
    NSLayoutDimension(LayoutItem item, NSLayoutAttribute attribute);
    std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualToConstant(CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualToConstant(CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintEqualTo(const NSLayoutDimension& anchor, CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintEqualTo(const NSLayoutDimension& anchor, CGFloat multiplier,
                                                          CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualTo(const NSLayoutDimension& anchor,
                                                                       CGFloat multiplier = 1,
                                                                       CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualTo(const NSLayoutDimension& anchor,
                                                                    CGFloat multiplier = 1,
                                                                    CGFloat constant = 0) const;
};

}  // namespace UIKit
