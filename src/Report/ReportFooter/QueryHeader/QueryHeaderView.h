#pragma once
// The strip of chips above a tablet report's records: the criteria of the
// report's current query (search conditions, filters, group-by and sort
// columns), each kind a group that the user can fold into a button with
// its count. Taps on chips go to the owner; the header changes nothing in
// the query itself. Without criteria it has no height.

#include "Report/ReportFooter/QueryHeader/QueryHeaderGroup.h"

#include "UIKit/UIView.h"

#include "RIRavaRodidirov/Report/ReportQuery.h"

#include <memory>
#include <optional>
#include <vector>
#include "UIKit/Forward.h"

namespace plexora {

class QueryHeaderView;
class RowStackView;

class QueryHeaderViewDelegate {
public:
    virtual ~QueryHeaderViewDelegate();
    virtual std::optional<RIRavaRodidirov::ThemeInfo> theme() = 0;
    virtual void queryHeader(QueryHeaderView& header, const QueryElement& didTapValueOf,
                             UIKit::UIView& chip) = 0;
    virtual void queryHeader(QueryHeaderView& header, UIKit::UIButton& didTapClose,
                             const QueryElement& of) = 0;
    virtual void queryHeaderDidToggleOrder(QueryHeaderView& header, const QueryElement& of) = 0;
};

class QueryHeaderView final : public UIKit::UIView, public QueryHeaderGroupDelegate {
public:
    using GroupModel = QueryHeaderGroup::Model;

    explicit QueryHeaderView(UIKit::CGRect frame = {});
    ~QueryHeaderView() override;

    std::weak_ptr<UIKit::UINavigationBar> navigationBar;
    std::weak_ptr<QueryHeaderViewDelegate> delegate;

    // Rebuilds the groups from the query; each kind keeps its folding while
    // it keeps criteria.
    void configure(const std::optional<RIRavaRodidirov::Reports::ReportQueryItems>& queryItems);
    std::optional<RIRavaRodidirov::ThemeInfo> theme() override;
    void tintColorDidChange() override;
    // Restyled from the theme once it is on screen.
    void didMoveToWindow() override;

    const std::vector<std::shared_ptr<GroupModel>>& groups() const { return m_groups; }
    const std::shared_ptr<MultilineStackView>& mainStack() const { return m_mainStack; }
    const std::shared_ptr<RowStackView>& compactStack() const { return m_compactStack; }
    const std::shared_ptr<QueryHeaderGroup>& groupView(GroupModel::Type type) const;
    const std::shared_ptr<UIKit::UIToolbar>& toolBar() const { return m_toolBar; }
    UIKit::CGFloat height() const;

    // The groups' delegate.
    void group(QueryHeaderGroup& group, const QueryElement& didTapValueOf, UIKit::UIView& chip) override;
    void group(QueryHeaderGroup& group, UIKit::UIButton& didTapClose, const QueryElement& of) override;
    void groupDidToggleOrder(QueryHeaderGroup& group, const QueryElement& of) override;
    void groupDidCollapse(QueryHeaderGroup& group) override;
    void groupDidExpand(QueryHeaderGroupCollapsed& group) override;

private:
    void reset(std::vector<std::shared_ptr<GroupModel>> groups);
    void resetStacks();
    void constructGroup(GroupModel::Type type);
    void wire();

    std::vector<std::shared_ptr<GroupModel>> m_groups;
    std::shared_ptr<UIKit::UIToolbar> m_toolBar;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    std::shared_ptr<RowStackView> m_compactStack;
    std::shared_ptr<QueryHeaderGroup> m_searchStack;
    std::shared_ptr<QueryHeaderGroup> m_filterStack;
    std::shared_ptr<QueryHeaderGroup> m_groupStack;
    std::shared_ptr<QueryHeaderGroup> m_sortStack;
    std::shared_ptr<MultilineStackView> m_mainStack;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightAnchorConstraint;
    bool m_wired = false;
};

}  // namespace plexora
