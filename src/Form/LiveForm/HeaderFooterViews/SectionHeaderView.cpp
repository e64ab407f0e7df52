/*
 * Builds the title and hairline once in the constructor, then changes only text, colours and
 * constraint constants as the header is reused. Content arrives through reload, which ends by
 * calling reloadViewMode for the styling. That second step reads the mode from the weakly held
 * delegate, so the delegate has to be set before reload for fonts and margins to take effect.
 */
#include "Form/LiveForm/HeaderFooterViews/SectionHeaderView.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

// With a text size step of 2, regular gives 2 + 18 + 5 = 25 points and compact gives 2 + 9 + 5 =
// 16.
UIKit::UIFont SectionHeaderViewHelper::titleFont(FormViewMode mode) {
    const bool regular = mode == FormViewMode::regular;
    const UIKit::CGFloat size = preferredTextSize() + (regular ? 18 : 9) + 5;
    return FontManager::shared().customFont(
        size, regular ? UIKit::UIFontWeight::bold : UIKit::UIFontWeight::regular);
}

SectionHeaderView::SectionHeaderView(std::string reuseIdentifier)
    : UIKit::UITableViewHeaderFooterView(std::move(reuseIdentifier)) {
    configureView();
}

SectionHeaderView::~SectionHeaderView() = default;

const std::shared_ptr<UIKit::UILabel>& SectionHeaderView::titleLabel() {
    if (!m_titleLabel) {
        m_titleLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_titleLabel->setNumberOfLines(0);
        m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_titleLabel;
}

// Created on first use like the title. The height constraint involves no other view, so it can be
// active before the line has a superview.
const std::shared_ptr<UIKit::UIView>& SectionHeaderView::separator() {
    if (!m_separator) {
        m_separator = UIKit::UIView::make(UIKit::CGRect{});
        m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_separator->heightAnchor().constraintEqualToConstant(0.5)->setActive(true);
    }
    return m_separator;
}

// The header measures what its content view holds, so the title and the
// line live there, tied to the content view's safe area.
void SectionHeaderView::configureView() {
    const auto& title = titleLabel();
    const auto& line = separator();
    auto& content = contentView();
    // Both views must be in the content view before the constraints below are activated, since a
    // constraint needs a common ancestor.
    content.addSubview(title);
    content.addSubview(line);
    auto safe = content.safeAreaLayoutGuide();
    // The zero constants are placeholders: the constraints are kept as members so that
    // reloadViewMode can set the margins without rebuilding the layout.
    m_titleLabelLeadingAnchor = title->leadingAnchor().constraintEqualTo(safe->leadingAnchor(), 0);
    m_titleLabelTrailingAnchorAnchor = title->trailingAnchor().constraintEqualTo(safe->trailingAnchor(), 0);
    m_titleLabelBottomAnchorAnchor = title->bottomAnchor().constraintEqualTo(safe->bottomAnchor(), 0);
    // Only a minimum at the top: the title is pinned to the bottom, so spare height in a tall
    // header collects above it.
    m_titleLabelTopAnchorAnchor = title->topAnchor().constraintGreaterThanOrEqualTo(safe->topAnchor(), 0);
    m_separatorWidthConstraint = line->widthAnchor().constraintEqualTo(content.widthAnchor(), 1, 0);
    NSLayoutConstraint::activate({
        line->centerXAnchor().constraintEqualTo(content.centerXAnchor()),
        line->bottomAnchor().constraintEqualTo(content.bottomAnchor()),
        m_titleLabelLeadingAnchor,
        m_titleLabelTrailingAnchorAnchor,
        m_titleLabelBottomAnchorAnchor,
        m_titleLabelTopAnchorAnchor,
        m_separatorWidthConstraint,
    });
}

void SectionHeaderView::reload(const std::optional<SectionFieldViewModel>& viewModel, FormViewMode viewMode,
                               const std::shared_ptr<UIKit::UIView>&) {
    m_viewModel = viewModel;
    const auto& title = titleLabel();
    title->setText(viewModel ? std::optional<std::string>(viewModel->fieldBase.displayName) : std::nullopt);
    // Both branches set the alpha, so a reused header does not stay dimmed after showing a
    // disabled section.
    title->setAlpha(viewModel && viewModel->fieldBase.isDisabled ? 0.4 : 1.0);
    m_separatorWidthConstraint->setConstant(viewMode == FormViewMode::regular ? -10 : 0);
    title->setTextAlignment(isAppearanceRightToLeft() ? UIKit::NSTextAlignment::right
                                                      : UIKit::NSTextAlignment::left);
    reloadViewMode();
}

void SectionHeaderView::reloadViewMode() {
    auto owner = m_viewDelegate.lock();
    // Without a live delegate there is no mode to read, and the previous styling stays as it was.
    if (!owner) return;
    const FormViewMode mode = owner->viewMode();
    const bool regular = mode == FormViewMode::regular;
    const auto& title = titleLabel();
    title->setFont(SectionHeaderViewHelper::titleFont(mode));
    title->setTextColor(regular ? FormHeaderColorConstants::regularTitleFontColor()
                                : FormHeaderColorConstants::compactTitleFontColor());
    separator()->setBackgroundColor(FormHeaderColorConstants::separatorColor());
    m_titleLabelLeadingAnchor->setConstant(regular ? 50 : 15);
    // Trailing and bottom constants are negative because they move the title's edge inward from
    // the safe area's. A title 30 points tall needs at least 25 + 30 + 20 = 75 points in regular
    // mode and 25 + 30 + 10 = 65 in compact.
    m_titleLabelTrailingAnchorAnchor->setConstant(regular ? -50 : -15);
    m_titleLabelBottomAnchorAnchor->setConstant(regular ? -20 : -10);
    m_titleLabelTopAnchorAnchor->setConstant(25);
    separator()->setHidden(regular);
}

std::string SectionHeaderView::className() const {
    return "SectionHeaderView";
}

}  // namespace plexora
