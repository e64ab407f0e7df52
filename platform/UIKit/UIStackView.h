#pragma once
// Lays out its arranged subviews in a row or column: spacing (with custom
// gaps after given views), how the length is shared and how views line up
// across. Hidden arranged views take no room.

#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace UIKit {

enum class UIStackViewDistribution { fill = 0, fillEqually, fillProportionally, equalSpacing, equalCentering };

enum class UIStackViewAlignment {
    fill = 0,
    leading = 1,
    top = 1,
    firstBaseline = 2,
    center = 3,
    trailing = 4,
    bottom = 4,
    lastBaseline = 5,
};

class UIStackView : public UIView {
public:
    UIStackView();
    explicit UIStackView(CGRect frame);
    explicit UIStackView(const std::vector<std::shared_ptr<UIView>>& arrangedSubviews);
    ~UIStackView() override;

    // Custom spacing values that mean "the default spacing" and "the system spacing".
    static constexpr CGFloat spacingUseDefault = 3.4028234663852886e38;
    static constexpr CGFloat spacingUseSystem = 1.1754943508222875e-38;

    NSLayoutConstraintAxis axis() const { return m_axis; }
    void setAxis(NSLayoutConstraintAxis axis);
    CGFloat spacing() const { return m_spacing; }
    void setSpacing(CGFloat spacing);
    UIStackViewDistribution distribution() const { return m_distribution; }
    void setDistribution(UIStackViewDistribution distribution);
    UIStackViewAlignment alignment() const { return m_alignment; }
    void setAlignment(UIStackViewAlignment alignment);
    bool isLayoutMarginsRelativeArrangement() const { return m_marginsRelative; }
    void setLayoutMarginsRelativeArrangement(bool on);
    bool isBaselineRelativeArrangement() const { return m_baselineRelative; }
    void setBaselineRelativeArrangement(bool on) { m_baselineRelative = on; }

    const std::vector<std::shared_ptr<UIView>>& arrangedSubviews() const { return m_arranged; }
    // Adds the view as a subview too, and puts it under constraint layout.
    void addArrangedSubview(std::shared_ptr<UIView> view);
    void insertArrangedSubview(std::shared_ptr<UIView> view, size_t index);
    // Leaves the view a subview, as the platform does.
    void removeArrangedSubview(const UIView* view);
    void setCustomSpacing(CGFloat spacing, const UIView* after);
    // spacingUseDefault when none was set.
    CGFloat customSpacing(const UIView* after) const;

    void layoutSubviews() override;
    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(CGSize size) const override;
    void willRemoveSubview(UIView* subview) override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

private:
    struct Placement;
    struct ArrangedSizes;
    // `rowHeight`, when given, stands for the size's height and is asked only
    // if needed; `crossOfOwnHeight` false leaves out the row's height across
    // views that take their own at their width (zero in their frames).
    std::vector<Placement> arrange(CGSize size, ArrangedSizes& sizes,
                                   const std::function<CGFloat()>& rowHeight = {},
                                   bool crossOfOwnHeight = true) const;
    void arrangementDidChange();
    CGFloat gapAfter(const UIView* view) const;

    std::vector<std::shared_ptr<UIView>> m_arranged;
    // Made with the first custom gap: most stacks set none.
    std::unique_ptr<std::unordered_map<const UIView*, CGFloat>> m_customSpacing;
    NSLayoutConstraintAxis m_axis = NSLayoutConstraintAxis::horizontal;
    CGFloat m_spacing = 0;
    UIStackViewDistribution m_distribution = UIStackViewDistribution::fill;
    UIStackViewAlignment m_alignment = UIStackViewAlignment::fill;
    bool m_marginsRelative = false;
    bool m_baselineRelative = false;
};

}  // namespace UIKit
