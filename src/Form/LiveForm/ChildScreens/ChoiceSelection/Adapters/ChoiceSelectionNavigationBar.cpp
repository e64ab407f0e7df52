#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationBar.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButton.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButtonItem.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISearchBar.h"

#include <cmath>
#include <limits>

namespace plexora {

using UIKit::NSLayoutConstraint;

ChoiceSelectionNavigationBar::ChoiceSelectionNavigationBar(UIKit::CGRect frame) : UIKit::UIView(frame) {
    m_titleLabel = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect{});
    m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setTextAlignment(UIKit::NSTextAlignment::center);
    m_titleLabel->setFont(FontManager::shared().customFont(16, UIKit::UIFontWeight::semibold, std::nullopt));
    configure();
}

ChoiceSelectionNavigationBar::~ChoiceSelectionNavigationBar() = default;

void ChoiceSelectionNavigationBar::configure() {
    addSubview(m_titleLabel);
    m_titleLabelBottomConstraint =
        m_titleLabel->bottomAnchor().constraintEqualTo(bottomAnchor(), titleEdgeInsets.bottom);
    m_titleLabelTrailingConstraint =
        m_titleLabel->trailingAnchor().constraintEqualTo(trailingAnchor(), titleEdgeInsets.right);
    m_titleLabelTopConstraint = m_titleLabel->topAnchor().constraintEqualTo(topAnchor(), titleEdgeInsets.top);
    NSLayoutConstraint::activate(
        {m_titleLabelBottomConstraint, m_titleLabelTrailingConstraint, m_titleLabelTopConstraint});
    NSLayoutConstraint::activate({
        m_titleLabel->leadingAnchor().constraintGreaterThanOrEqualTo(leadingAnchor(), titleEdgeInsets.left),
        m_titleLabel->centerXAnchor().constraintEqualTo(centerXAnchor()),
    });
}

void ChoiceSelectionNavigationBar::setShowsTitle(bool shows) {
    m_showsTitle = shows;
    m_titleLabel->setHidden(!shows);
    m_titleLabel->setText(shows ? m_title.value_or("") : "");
    m_titleLabelTopConstraint->setConstant(shows ? titleEdgeInsets.top : 0);
    m_titleLabelBottomConstraint->setConstant(shows ? titleEdgeInsets.bottom : 0);
}

void ChoiceSelectionNavigationBar::setRightBarButtonItem(std::shared_ptr<ChoiceSelectionBarButtonItem> item) {
    if (m_rightBarButtonItem && m_rightBarButtonItem->button())
        m_rightBarButtonItem->button()->removeFromSuperview();
    m_rightBarButtonItem = std::move(item);
    configureRightBarButtonItem();
}

void ChoiceSelectionNavigationBar::configureRightBarButtonItem() {
    const auto button = m_rightBarButtonItem ? m_rightBarButtonItem->button() : nullptr;
    if (!button) {
        m_titleLabelTrailingConstraint->setActive(true);
        return;
    }
    addSubview(button);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_titleLabelTrailingConstraint->setActive(false);
    NSLayoutConstraint::activate({
        button->topAnchor().constraintGreaterThanOrEqualTo(topAnchor(), buttonEdgeInsets.top),
        button->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor(), buttonEdgeInsets.bottom),
        button->leadingAnchor().constraintEqualTo(m_titleLabel->trailingAnchor()),
        button->trailingAnchor().constraintEqualTo(trailingAnchor(), buttonEdgeInsets.right),
        button->centerYAnchor().constraintEqualTo(m_titleLabel->centerYAnchor()),
    });
}

void ChoiceSelectionNavigationBar::setSearchBar(const std::shared_ptr<UIKit::UISearchBar>& searchBar) {
    if (auto old = m_searchBar.lock()) old->removeFromSuperview();
    m_searchBar = searchBar;
    configureSearchBar();
}

void ChoiceSelectionNavigationBar::configureSearchBar() {
    auto search = m_searchBar.lock();
    if (!search) {
        m_titleLabelBottomConstraint->setActive(true);
        return;
    }
    addSubview(search);
    search->setSearchBarStyle(UIKit::UISearchBarStyle::minimal);
    search->sizeToFit();
    search->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_titleLabelBottomConstraint->setActive(false);
    NSLayoutConstraint::activate({
        search->leadingAnchor().constraintEqualTo(leadingAnchor(), searchEdgeInsets.left),
        search->trailingAnchor().constraintEqualTo(trailingAnchor(), searchEdgeInsets.right),
        search->topAnchor().constraintEqualTo(m_titleLabel->bottomAnchor(), searchEdgeInsets.top),
        search->bottomAnchor().constraintEqualTo(bottomAnchor(), searchEdgeInsets.bottom),
    });
}

UIKit::CGFloat ChoiceSelectionNavigationBar::absoluteHeight() const {
    UIKit::CGFloat title = 0;
    const std::string text = m_titleLabel->text();
    if (!text.empty()) {
        const UIKit::CGFloat width =
            frame().width() - std::abs(titleEdgeInsets.left) - std::abs(titleEdgeInsets.right);
        const auto rect = UIKit::TextMeasurer::current().boundingRect(
            text, {width, std::numeric_limits<UIKit::CGFloat>::max()}, m_titleLabel->font());
        title = std::ceil(rect.height());
    }
    if (auto search = m_searchBar.lock())
        return title + std::abs(titleEdgeInsets.top) + search->frame().height() +
               std::abs(searchEdgeInsets.top) + std::abs(searchEdgeInsets.bottom);
    return title + std::abs(titleEdgeInsets.top) + std::abs(titleEdgeInsets.bottom);
}

}  // namespace plexora
