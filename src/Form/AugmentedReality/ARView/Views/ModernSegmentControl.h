#pragma once
// A row of text segments with a bar floating under the selected one. A tap
// on a segment selects it and sends the value-changed event.

#include "UIKit/Forward.h"
#include "UIKit/UIControl.h"

#include <memory>
#include <string>
#include <vector>

namespace plexora {

class ModernSegmentControl : public UIKit::UIControl {
public:
    ModernSegmentControl();
    ~ModernSegmentControl() override;

    const std::vector<std::string>& items() const { return m_items; }
    // One segment per item, showing its text; the first is selected.
    void setItems(std::vector<std::string> items);
    long selectedIndex() const { return m_selectedIndex; }
    // Ignored out of range; the action is sent only with `fire`.
    void select(long index, bool fire);
    // The segment views, left to right.
    const std::vector<std::shared_ptr<UIKit::UIView>>& segments() const { return m_segments; }

    UIKit::CGSize intrinsicContentSize() const override;
    void layoutSubviews() override;
    std::string className() const override { return "ModernSegmentControl"; }

private:
    void restyle();
    void segmentTapped(UIKit::UIGestureRecognizer& recognizer);

    std::vector<std::string> m_items;
    std::vector<std::shared_ptr<UIKit::UIView>> m_segments;
    std::shared_ptr<UIKit::UIView> m_selectionBar;
    std::shared_ptr<UIKit::UIView> m_background;
    long m_selectedIndex = 0;
};

}  // namespace plexora
