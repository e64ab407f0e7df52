#include "Report/ReportFooter/QueryHeader/QueryHeaderGroup.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "Report/ReportFooter/QueryHeader/MultilineStackView.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

namespace {
// The group's icon before its chips, and the gap after them. The width it
// is tied to and the width its row gives it are one sum, so the last chip
// is never cut.
constexpr CGFloat kIconWidth = 44.5;
constexpr CGFloat kTrailingGap = 5;
}  // namespace

QueryHeaderGroupDelegate::~QueryHeaderGroupDelegate() = default;

namespace {

// What a group's icon stands for, as a screen reader says it.
std::string name(QueryHeaderGroup::Model::Type type) {
    using Type = QueryHeaderGroup::Model::Type;
    switch (type) {
        case Type::search:
            return KQLocalizedString("ui.label.search");
        case Type::filter:
            return KQLocalizedString("recordlisting.label.filter");
        case Type::group:
            return KQLocalizedString("recordlisting.label.group");
        case Type::sort:
            return KQLocalizedString("recordlisting.label.sort");
    }
    return {};
}

}  // namespace

std::shared_ptr<UIImage> QueryHeaderGroup::icon(Model::Type type) {
    switch (type) {
        case Model::Type::search:
            return templateImage(SharedAssets::icReportIpadSearch);
        case Model::Type::filter:
            return templateImage(SharedAssets::icReportIpadFilter);
        case Model::Type::group:
            return templateImage(SharedAssets::icReportIpadGroup);
        case Model::Type::sort:
            return templateImage(SharedAssets::icReportIpadSort);
    }
    return nullptr;
}

QueryHeaderGroup::QueryHeaderGroup(CGRect frame)
    : UIView(frame),
      m_groupButton(UIView::make<TintButton>()),
      m_groupStack(UIView::make<MultilineStackView>()) {
    m_groupButton->setAccessibilityIdentifier("query_group_icon");
    m_groupButton->setImage(icon(Model::Type::search));
    m_groupStack->setSpacing(-1);
    addSubview(m_groupButton);
    addSubview(m_groupStack);
    m_groupButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_groupStack->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_widthAnchorConstraint = widthAnchor().constraintEqualToConstant(0);
    activateConstraints({sizeEqualToConstant(*m_groupButton, {kIconWidth, 40}),
                         verticalEdgesEqual(*m_groupStack, *this),
                         {m_groupButton->topAnchor().constraintEqualTo(topAnchor()),
                          m_groupButton->leadingAnchor().constraintEqualTo(leadingAnchor()),
                          m_groupStack->trailingAnchor().constraintEqualTo(trailingAnchor()),
                          m_groupStack->leadingAnchor().constraintEqualTo(m_groupButton->trailingAnchor()),
                          m_widthAnchorConstraint}});
}

QueryHeaderGroup::~QueryHeaderGroup() = default;

void QueryHeaderGroup::configure(const std::shared_ptr<Model>& model) {
    if (!m_wired) {
        m_groupButton->addTarget(std::static_pointer_cast<QueryHeaderGroup>(sharedView()),
                                 &QueryHeaderGroup::didTapIcon, UIControlEvents::touchUpInside);
        m_wired = true;
    }
    m_value = model;
    m_groupStack->removeAllItems();
    if (!model) return;
    m_groupButton->setImage(icon(model->type));
    m_groupButton->setAccessibilityLabel(name(model->type));
    m_groupButton->setImageEdgeInsets(UIEdgeInsets{8, 9.5, 8, 11});
    std::vector<std::shared_ptr<UIView>> chips;
    auto me = std::static_pointer_cast<QueryHeaderGroup>(sharedView());
    for (const auto& element : model->elements) {
        auto chip = UIView::make<QueryHeaderElement>();
        chip->configureUsingElement(element, UIColor::white(), ColorConstants::label(),
                                    ColorConstants::secondaryLabel());
        chip->delegate = std::static_pointer_cast<QueryHeaderElementDelegate>(me);
        chips.push_back(chip);
    }
    m_groupStack->insert(chips);
    m_widthAnchorConstraint->setConstant(intrinsicContentSize().width);
    invalidateIntrinsicContentSize();
}

CGFloat QueryHeaderGroup::width() const {
    return m_widthAnchorConstraint->constant();
}

void QueryHeaderGroup::didTapIcon(UIControl&) {
    if (!m_value) return;
    m_value->isCollapsed = true;
    if (auto owner = delegate.lock()) owner->groupDidCollapse(*this);
}

void QueryHeaderGroup::tintColorDidChange() {
    UIView::tintColorDidChange();
    const auto shown = theme().value_or(RR::ThemeInfo::default_());
    m_groupButton->setTintColor(shown.isSolidTheme() ? std::optional<UIColor>(getSolidThemeTintColor(shown))
                                                     : std::nullopt);
}

CGSize QueryHeaderGroup::intrinsicContentSize() const {
    // As wide as its required width: the row that places it by this size
    // gives it the width its own constraint holds it to.
    const auto stack = m_groupStack->intrinsicContentSize();
    return {stack.width + kIconWidth + kTrailingGap, stack.height};
}

std::optional<RR::ThemeInfo> QueryHeaderGroup::theme() {
    if (auto owner = delegate.lock()) return owner->theme();
    return std::nullopt;
}

void QueryHeaderGroup::didTapValueOfElement(QueryHeaderElement& chip) {
    auto owner = delegate.lock();
    if (owner && chip.value()) owner->group(*this, chip.value()->value, chip);
}

void QueryHeaderGroup::element(QueryHeaderElement& chip, UIButton& didTapClose) {
    auto owner = delegate.lock();
    if (owner && chip.value()) owner->group(*this, didTapClose, chip.value()->value);
}

void QueryHeaderGroup::didToggleOrderOfElement(QueryHeaderElement& chip) {
    auto owner = delegate.lock();
    if (owner && chip.value()) owner->groupDidToggleOrder(*this, chip.value()->value);
}

void QueryHeaderGroup::didMoveToWindow() {
    UIView::didMoveToWindow();
    if (window()) tintColorDidChange();
}

}  // namespace plexora
