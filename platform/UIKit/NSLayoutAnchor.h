#pragma once
// Layout items and anchors: what constraints refer to. A layout item is a
// view or a layout guide, held without ownership (it reads as null once the
// item is gone); an anchor is an item with one of its attributes.

#include "UIKit/Geometry.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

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
// The identity of a view or guide. Its owner and every item naming it hold
// it by a count of its own (a page has tens of thousands of constraints, two
// items each): it outlives its owner while items name it, naming nothing then.
struct LayoutItemNode {
    UIView* view = nullptr;
    UILayoutGuide* guide = nullptr;
    std::atomic<std::uint32_t> holds{1};  // the owner's and its items'

    void retain() { holds.fetch_add(1, std::memory_order_relaxed); }
    void release() {
        if (holds.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    // The owner is going: items name nothing from now on.
    void ownerGone() {
        view = nullptr;
        guide = nullptr;
        release();
    }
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
    LayoutItem(const LayoutItem& other) : m_node(other.m_node) {
        if (m_node) m_node->retain();
    }
    LayoutItem(LayoutItem&& other) noexcept : m_node(std::exchange(other.m_node, nullptr)) {}
    LayoutItem& operator=(LayoutItem other) noexcept {
        std::swap(m_node, other.m_node);
        return *this;
    }
    ~LayoutItem() {
        if (m_node) m_node->release();
    }

    UIView* view() const { return m_node ? m_node->view : nullptr; }
    UILayoutGuide* guide() const { return m_node ? m_node->guide : nullptr; }
    // The view itself, or the view that owns the guide.
    UIView* owningView() const;
    bool isNull() const { return !node(); }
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
    // The node while its owner lives (items are read on the thread that
    // has their views).
    const detail::LayoutItemNode* node() const {
        return m_node && (m_node->view || m_node->guide) ? m_node : nullptr;
    }
    void hold(detail::LayoutItemNode* node) {
        node->retain();
        m_node = node;
    }

    detail::LayoutItemNode* m_node = nullptr;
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
