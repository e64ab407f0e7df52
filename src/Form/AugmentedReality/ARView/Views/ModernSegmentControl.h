#pragma once
// A blurred capsule of equal text segments with a shadowed bar that slides
// under the selected one. The bar shrinks a little while a finger is down
// and follows it across the segments; lifting the finger over a segment
// selects it and sends the value-changed event. Programmatic selection
// sends nothing.

#include "UIKit/Forward.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIControl.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class ModernSegmentView;

class ModernSegmentControl : public UIKit::UIControl {
public:
    ModernSegmentControl();
    ~ModernSegmentControl() override;

    // One segment per title, the first selected, without an event; an empty
    // list empties the control and keeps the selected index.
    void setItems(const std::vector<std::string>& items);
    std::vector<std::string> items() const;
    long selectedIndex() const { return m_selectedIndex; }
    // Out of range does nothing; the event is sent only with `fire`.
    void select(long index) { select(index, false); }
    void select(long index, bool fire);
    // The segment views, left to right.
    std::vector<std::shared_ptr<ModernSegmentView>> segments() const;
    UIKit::UIView& floatingBar();
    UIKit::UIStackView& stackView();

    void touchesBegan(const std::vector<UIKit::CGPoint>& touches) override;
    void touchesMoved(const std::vector<UIKit::CGPoint>& touches) override;
    void touchesEnded(const std::vector<UIKit::CGPoint>& touches) override;
    std::string className() const override { return "ModernSegmentControl"; }

    static constexpr UIKit::CGFloat height = 45;
    static constexpr double pressedScale = 0.96;

private:
    void configure();
    void moveTo(const std::vector<UIKit::CGPoint>& touches, bool fire);
    void animateLayout(UIKit::UIView& view);

    long m_selectedIndex = 0;
    std::shared_ptr<UIKit::UIView> m_floatingBar;
    std::shared_ptr<UIKit::UIStackView> m_stackView;
    UIKit::NSLayoutConstraint::Pointer m_floatingBarWidthConstraint;
    UIKit::NSLayoutConstraint::Pointer m_floatingBarLeadingConstraint;
};

// One segment: its title centred with 15 points either side.
class ModernSegmentView final : public UIKit::UIView {
public:
    ModernSegmentView();
    ~ModernSegmentView() override;
    UIKit::UILabel& label();
    bool isSelected() const { return m_isSelected; }
    void setSelected(bool selected);
    const std::optional<std::string>& title() const { return m_title; }
    void setTitle(std::string title);
    void tintColorDidChange() override;
    std::string className() const override { return "ModernSegmentView"; }

private:
    void recolour();
    std::shared_ptr<UIKit::UILabel> m_label;
    bool m_isSelected = false;
    std::optional<std::string> m_title;
};

}  // namespace plexora
