#include "Report/ReportFooter/QueryHeader/QueryHeaderView.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "Report/ReportFooter/QueryHeader/MultilineStackView.h"
#include "Report/ReportFooter/QueryHeader/QueryHeaderGroupCollapsed.h"
#include "Report/ReportFooter/QueryHeader/RowStackView.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIToolbar.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;
using QueryKind = QueryHeaderGroup::Model::Type;

QueryHeaderViewDelegate::~QueryHeaderViewDelegate() = default;

QueryHeaderView::QueryHeaderView(CGRect frame)
    : UIView(frame),
      m_toolBar(UIView::make<UIToolbar>()),
      m_scrollView(UIView::make<UIScrollView>()),
      m_compactStack(UIView::make<RowStackView>()),
      m_searchStack(UIView::make<QueryHeaderGroup>()),
      m_filterStack(UIView::make<QueryHeaderGroup>()),
      m_groupStack(UIView::make<QueryHeaderGroup>()),
      m_sortStack(UIView::make<QueryHeaderGroup>()),
      m_mainStack(UIView::make<MultilineStackView>()) {
    setAccessibilityIdentifier("query_header");
    m_compactStack->setSpacing(15);
    m_mainStack->setSpacing(10);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_toolBar->setShadowImage(std::make_shared<UIImage>(CGSize(0, 0), 1), UIBarPosition::any);
    m_toolBar->setBackgroundImage(std::make_shared<UIImage>(CGSize(0, 0), 1), UIBarPosition::any,
                                  UIBarMetrics::default_);
    addSubview(m_toolBar);
    addSubview(m_scrollView);
    m_scrollView->addSubview(m_mainStack);
    for (UIView* view : {static_cast<UIView*>(m_toolBar.get()), static_cast<UIView*>(m_scrollView.get()),
                         static_cast<UIView*>(m_mainStack.get())})
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_heightAnchorConstraint = heightAnchor().constraintEqualToConstant(50);
    auto cap = heightAnchor().constraintLessThanOrEqualToConstant(170);
    cap->setPriority(750);
    // The chips' strip is as wide as its chips, up to the header's width, so
    // a short one starts at the leading edge: on the right, right to left.
    auto hug = m_scrollView->widthAnchor().constraintEqualTo(m_mainStack->widthAnchor());
    hug->setPriority(250);
    activateConstraints(
        {edgesEqual(*m_toolBar, *this),
         verticalEdgesEqual(*m_scrollView, *this, 5, 10),
         edgesEqual(*m_mainStack, *m_scrollView),
         {m_heightAnchorConstraint, cap, m_scrollView->leadingAnchor().constraintEqualTo(leadingAnchor(), 10),
          m_scrollView->trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor(), -10), hug}});
}

QueryHeaderView::~QueryHeaderView() = default;

void QueryHeaderView::wire() {
    if (m_wired) return;
    auto me = std::static_pointer_cast<QueryHeaderGroupDelegate>(
        std::static_pointer_cast<QueryHeaderView>(sharedView()));
    for (auto* group : {&m_searchStack, &m_filterStack, &m_groupStack, &m_sortStack}) (*group)->delegate = me;
    m_wired = true;
}

const std::shared_ptr<QueryHeaderGroup>& QueryHeaderView::groupView(QueryKind type) const {
    switch (type) {
        case QueryKind::search:
            return m_searchStack;
        case QueryKind::filter:
            return m_filterStack;
        case QueryKind::group:
            return m_groupStack;
        case QueryKind::sort:
            break;
    }
    return m_sortStack;
}

CGFloat QueryHeaderView::height() const {
    return m_heightAnchorConstraint->constant();
}

void QueryHeaderView::configure(const std::optional<RR::Reports::ReportQueryItems>& queryItems) {
    wire();
    if (!queryItems || queryItems->generatedByUrl) {
        reset({});
        return;
    }
    auto groups = m_groups;
    auto update = [&](QueryKind type, std::vector<std::shared_ptr<QueryHeaderElement::Model>> chips) {
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& model) { return model->type == type; });
        if (chips.empty()) {
            if (found != groups.end()) groups.erase(found);
            return;
        }
        if (found == groups.end()) {
            groups.push_back(std::make_shared<GroupModel>(
                type, std::vector<std::shared_ptr<QueryHeaderElement::Model>>{}, false));
            found = groups.end() - 1;
        }
        (*found)->elements = std::move(chips);
    };
    auto chip = [](QueryElement element) {
        return std::make_shared<QueryHeaderElement::Model>(std::move(element));
    };
    std::vector<std::shared_ptr<QueryHeaderElement::Model>> chips;
    for (const auto& column : queryItems->searchedColumns.value_or(std::vector<RR::SearchableColumn>{})) {
        if (column.searchedSubColumns && !column.searchedSubColumns->empty()) {
            for (const auto& part : *column.searchedSubColumns)
                chips.push_back(chip(QueryElement::search(part, column)));
        } else {
            chips.push_back(chip(QueryElement::search(column)));
        }
    }
    update(QueryKind::search, std::move(chips));
    chips.clear();
    for (const auto& filter : queryItems->selectedFilters.value_or(std::vector<RR::Reports::Filter>{}))
        chips.push_back(chip(QueryElement::filter(filter)));
    update(QueryKind::filter, std::move(chips));
    chips.clear();
    for (const auto& column : queryItems->groupedColumns.value_or(std::vector<RR::Reports::SortableColumn>{}))
        chips.push_back(chip(QueryElement::group(column)));
    update(QueryKind::group, std::move(chips));
    chips.clear();
    for (const auto& column : queryItems->sortedColumns.value_or(std::vector<RR::Reports::SortableColumn>{}))
        chips.push_back(chip(QueryElement::sort(column)));
    update(QueryKind::sort, std::move(chips));
    reset(std::move(groups));
}

void QueryHeaderView::reset(std::vector<std::shared_ptr<GroupModel>> groups) {
    m_groups = std::move(groups);
    resetStacks();
    for (auto type : {QueryKind::search, QueryKind::filter, QueryKind::group, QueryKind::sort})
        constructGroup(type);
    const auto height = m_mainStack->intrinsicContentSize().height;
    m_heightAnchorConstraint->setConstant(height > 0 ? height + 15 : 0);
}

void QueryHeaderView::resetStacks() {
    m_mainStack->removeAllItems();
    for (const auto& folded : std::vector<std::shared_ptr<UIView>>(m_compactStack->arrangedSubviews())) {
        m_compactStack->removeArrangedSubview(folded.get());
        folded->removeFromSuperview();
    }
}

void QueryHeaderView::constructGroup(QueryKind type) {
    auto found = std::find_if(m_groups.begin(), m_groups.end(),
                              [&](const auto& model) { return model->type == type; });
    if (found == m_groups.end()) return;
    if ((*found)->isCollapsed) {
        auto folded = UIView::make<QueryHeaderGroupCollapsed>();
        folded->delegate = std::static_pointer_cast<QueryHeaderGroupDelegate>(
            std::static_pointer_cast<QueryHeaderView>(sharedView()));
        folded->configure(*found);
        m_compactStack->addArrangedSubview(folded);
        m_compactStack->invalidateIntrinsicContentSize();
        const auto& items = m_mainStack->items();
        if (std::find(items.begin(), items.end(), m_compactStack) == items.end()) {
            m_mainStack->insert(m_compactStack, 0);
        } else {
            m_mainStack->resetStack();
        }
        return;
    }
    const auto& view = groupView(type);
    view->configure(*found);
    m_mainStack->insert(view);
}

std::optional<RR::ThemeInfo> QueryHeaderView::theme() {
    if (auto owner = delegate.lock()) return owner->theme();
    return std::nullopt;
}

void QueryHeaderView::tintColorDidChange() {
    UIView::tintColorDidChange();
    const auto shown = theme().value_or(RR::ThemeInfo::default_());
    if (shown.isSolidTheme()) {
        m_toolBar->setTranslucent(false);
        m_toolBar->setBarTintColor(getThemeColour(shown, false));
        return;
    }
    auto bar = navigationBar.lock();
    m_toolBar->setTranslucent(bar ? bar->isTranslucent() : false);
    m_toolBar->setBarTintColor(ColorConstants::background());
}

void QueryHeaderView::group(QueryHeaderGroup&, const QueryElement& element, UIKit::UIView& chip) {
    if (auto owner = delegate.lock()) owner->queryHeader(*this, element, chip);
}

void QueryHeaderView::group(QueryHeaderGroup&, UIButton& close, const QueryElement& element) {
    if (auto owner = delegate.lock()) owner->queryHeader(*this, close, element);
}

void QueryHeaderView::groupDidToggleOrder(QueryHeaderGroup&, const QueryElement& element) {
    if (auto owner = delegate.lock()) owner->queryHeaderDidToggleOrder(*this, element);
}

void QueryHeaderView::groupDidCollapse(QueryHeaderGroup&) {
    reset(m_groups);
}

void QueryHeaderView::groupDidExpand(QueryHeaderGroupCollapsed&) {
    reset(m_groups);
}

void QueryHeaderView::didMoveToWindow() {
    UIView::didMoveToWindow();
    if (window()) tintColorDidChange();
}

}  // namespace plexora
