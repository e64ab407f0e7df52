/*
 * Builds the footer bar once, in the constructor, as a hairline view above a stack view tied
 * together by constraints. setViews later swaps only the stack's content, so the constraints made
 * at construction serve any number of buttons. ViewFactory makes buttons in the bar's style but
 * does not add them; the caller passes them to setViews.
 */
#include "Report/DetailView/DetailViewSummaryFooterView.h"

#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;

std::shared_ptr<TintButton> DetailViewSummaryFooterView::ViewFactory::button() {
    auto button = UIView::make<TintButton>(CGRect{});
    if (auto* label = button->titleLabel())
        label->setFont(FontManager::shared().customFont(15, UIFontWeight::semibold));
    button->setTitleEdgeInsets(UIEdgeInsets{5, 7.5, 5, 7.5});
    return button;
}

DetailViewSummaryFooterView::DetailViewSummaryFooterView()
    : m_separator(UIView::make<UIView>()), m_stackView(UIView::make<UIStackView>()) {
    setBackgroundColor(ReportColor::QuickView::Footer::bg());
    m_separator->setBackgroundColor(ReportColor::QuickView::Footer::border());
    m_stackView->setAxis(NSLayoutConstraintAxis::horizontal);
    m_stackView->setDistribution(UIStackViewDistribution::fillEqually);
    // Without this, the constraints derived from the autoresizing masks would conflict with the
    // ones activated below.
    for (auto* view : {m_separator.get(), static_cast<UIView*>(m_stackView.get())}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    addSubview(m_separator);
    addSubview(m_stackView);
    // Both views must be subviews by now, because a constraint needs a common ancestor. The chain
    // from top to safe area also fixes the bar's own height: 0.5 for the hairline, plus the footer
    // height, plus whatever the bottom inset adds.
    activateConstraints(
        {horizontalEdgesEqual(*m_separator, *this),
         horizontalEdgesEqual(*m_stackView, *this),
         {m_separator->topAnchor().constraintEqualTo(topAnchor()),
          m_separator->heightAnchor().constraintEqualToConstant(0.5),
          m_stackView->topAnchor().constraintEqualTo(m_separator->bottomAnchor()),
          m_stackView->bottomAnchor().constraintEqualTo(safeAreaLayoutGuide()->bottomAnchor()),
          m_stackView->heightAnchor().constraintEqualToConstant(ReportUI::Footer::height)}});
}

DetailViewSummaryFooterView::~DetailViewSummaryFooterView() = default;

void DetailViewSummaryFooterView::setViews(const std::vector<std::shared_ptr<UIView>>& views) {
    // Loops over a copy, since each removal changes the stack's own list.
    for (const auto& old : std::vector<std::shared_ptr<UIView>>(m_stackView->arrangedSubviews())) {
        m_stackView->removeArrangedSubview(old.get());
        // Removing a view from the arranged list does not take it out of the hierarchy, so this
        // second step is needed to make it disappear.
        old->removeFromSuperview();
    }
    for (const auto& view : views) m_stackView->addArrangedSubview(view);
}

std::string DetailViewSummaryFooterView::className() const {
    return "DetailViewSummaryFooterView";
}

}  // namespace plexora
