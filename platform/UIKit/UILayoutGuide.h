#pragma once
// A rectangle in a view's coordinate space that constraints can use without
// a view: the safe area, the layout margins, the readable width, or a spacer.

#include "UIKit/NSLayoutAnchor.h"

#include <memory>
#include <string>

namespace UIKit {

class UILayoutGuide : public std::enable_shared_from_this<UILayoutGuide> {
public:
    // What a guide stands for: system guides follow their view; user guides
    // are placed by constraints.
    enum class Kind { user, safeArea, layoutMargins, readableContent };

    UILayoutGuide();
    explicit UILayoutGuide(Kind kind);
    ~UILayoutGuide();
    UILayoutGuide(const UILayoutGuide&) = delete;
    UILayoutGuide& operator=(const UILayoutGuide&) = delete;

    Kind kind() const { return m_kind; }
    UIView* owningView() const { return m_owningView; }
    // In the owning view's coordinates; system guides compute it from the view.
    CGRect layoutFrame() const;
    const std::string& identifier() const { return m_identifier; }
    void setIdentifier(std::string identifier) { m_identifier = std::move(identifier); }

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

    // The widest a readable-content guide gets.
    static constexpr CGFloat readableWidth = 672;
    // The insets a system guide keeps from its view's bounds.
    UIEdgeInsets systemInsets() const;

private:
    friend class LayoutItem;
    friend struct LayoutGuideAccess;
    Kind m_kind = Kind::user;
    UIView* m_owningView = nullptr;
    CGRect m_frame;  // user guides: set by the layout pass
    std::string m_identifier;
    detail::LayoutItemNode* m_node;
};

}  // namespace UIKit
