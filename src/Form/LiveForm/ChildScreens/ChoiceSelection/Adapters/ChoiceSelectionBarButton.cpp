#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButton.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButtonItem.h"
#include "SectionList/Utils/FontManager.h"
#include "ToolBar/UIBadge.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

ChoiceSelectionBarButton::ChoiceSelectionBarButton(const std::shared_ptr<ChoiceSelectionBarButtonItem>& item)
    : TintButton(UIKit::CGRect{}), m_item(item) {
    configureDefaults();
    reload();
}

ChoiceSelectionBarButton::~ChoiceSelectionBarButton() = default;

void ChoiceSelectionBarButton::configureDefaults() {
    setContentCompressionResistancePriority(1000, UIKit::NSLayoutConstraintAxis::horizontal);
    // Just below required: the 30-point width of an image or empty button wins over a narrower image.
    setContentHuggingPriority(999, UIKit::NSLayoutConstraintAxis::horizontal);
    setTranslatesAutoresizingMaskIntoConstraints(false);
    m_widthConstraint = widthAnchor().constraintEqualToConstant(side);
    NSLayoutConstraint::activate(
        {heightAnchor().constraintGreaterThanOrEqualToConstant(side), m_widthConstraint});
    m_badge = std::make_shared<UIBadge>();
    addSubview(m_badge);
}

void ChoiceSelectionBarButton::reload() {
    auto item = m_item.lock();
    if (!item) return;
    showBadge(item->badge());
    if (item->title())
        setTitle(item->title());
    else if (item->image())
        setImage(item->image());
    if (item->actionInstaller()) item->actionInstaller()(*this);
    setEnabled(item->isEnabled());
}

void ChoiceSelectionBarButton::showBadge(const std::string& text) {
    m_badge->badgeValue = text;
    m_badge->setText(text);
    m_badge->sizeToFit();
    m_badge->setHidden(text.empty());
}

void ChoiceSelectionBarButton::setEnabled(bool enabled) {
    TintButton::setEnabled(enabled);
    setAlpha(enabled ? 1.0 : 0.5);
}

void ChoiceSelectionBarButton::pinBadge(std::vector<std::shared_ptr<NSLayoutConstraint>>& kept,
                                        UIKit::UIView& to) {
    if (kept.empty())
        kept = {m_badge->centerXAnchor().constraintEqualTo(to.rightAnchor()),
                m_badge->centerYAnchor().constraintEqualTo(to.topAnchor())};
    NSLayoutConstraint::activate(kept);
}

void ChoiceSelectionBarButton::setImage(std::shared_ptr<UIKit::UIImage> image, UIKit::UIControlState state) {
    const bool hasImage = image != nullptr;
    TintButton::setImage(std::move(image), state);
    if (!hasImage) {
        NSLayoutConstraint::deactivate(m_imageViewBadgeConstraints);
        return;
    }
    if (UIKit::UIButton::title(state)) setTitle(std::nullopt, state);
    m_widthConstraint->setActive(true);
    if (auto* view = imageView()) pinBadge(m_imageViewBadgeConstraints, *view);
}

void ChoiceSelectionBarButton::setTitle(std::optional<std::string> title, UIKit::UIControlState state) {
    const bool hasTitle = title.has_value();
    UIKit::UIButton::setTitle(std::move(title), state);
    if (!hasTitle) {
        NSLayoutConstraint::deactivate(m_titleLabelBadgeConstraints);
        return;
    }
    if (UIKit::UIButton::image(state)) setImage(nullptr, state);
    setTitleColor(tintColor(), UIKit::UIControlState::normal);
    auto item = m_item.lock();
    const bool done = item && item->style() == ChoiceSelectionBarButtonItem::Style::done;
    if (auto* label = titleLabel())
        label->setFont(FontManager::shared().customFont(
            14, done ? UIKit::UIFontWeight::semibold : UIKit::UIFontWeight::regular, std::nullopt));
    m_widthConstraint->setActive(false);
    if (auto* label = titleLabel()) pinBadge(m_titleLabelBadgeConstraints, *label);
}

}  // namespace plexora
