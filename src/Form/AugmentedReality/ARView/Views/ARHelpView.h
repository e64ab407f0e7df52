#pragma once
// The card listing the gestures of the current view: one row per gesture,
// an icon and a sentence. It starts collapsed to nothing and grows to its
// rows when expanded.

#include "Form/AugmentedReality/ARView/ARViewTypes.h"
#include "UIKit/Forward.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIStackView.h"

#include <memory>

namespace plexora {

class ARHelpView final : public UIKit::UIView {
public:
    ARHelpView();
    ~ARHelpView() override;

    void reload(ARVisual visual, ARTracking tracking, ARViewMode viewMode);
    void expand();
    void collapse();
    UIKit::UIStackView& stackView() { return *m_stackView; }
    std::string className() const override { return "ARHelpView"; }

private:
    std::shared_ptr<UIKit::UIStackView> m_stackView;
    UIKit::NSLayoutConstraint::Pointer m_zeroWidthConstraint;
    UIKit::NSLayoutConstraint::Pointer m_zeroHeightConstraint;
};

// One gesture: its icon 20 points wide and its sentence.
class ARHelpRowView final : public UIKit::UIStackView {
public:
    ARHelpRowView(std::shared_ptr<UIKit::UIImage> icon, const std::string& title);
    ~ARHelpRowView() override;
    UIKit::UILabel& label() { return *m_label; }
    UIKit::UIImageView& icon() { return *m_icon; }
    std::string className() const override { return "ARHelpRowView"; }

private:
    std::shared_ptr<UIKit::UILabel> m_label;
    std::shared_ptr<UIKit::UIImageView> m_icon;
};

}  // namespace plexora
