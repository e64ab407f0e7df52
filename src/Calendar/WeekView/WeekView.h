#pragma once
// The visible week: a table of seven day rows under an optional header that
// names the group; each row shows its date and weekday in a narrow column
// and the day's event chips beside it. Today's date and weekday take the
// tint colour.

#include "Calendar/WeekView/WeekEventsView.h"
#include "Calendar/WeekView/WeekViewModel.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>

namespace plexora {

class WeekViewProtocol {
public:
    virtual ~WeekViewProtocol();
    virtual const WeekDataSource& dataSource() const = 0;
    virtual void refreshUI(const WeekDataSource& dataSource) = 0;
};

class WeekViewTableCell final : public UIKit::UITableViewCell {
public:
    static constexpr const char* reuseIdentifier = "weekview_tablecell";
    WeekViewTableCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~WeekViewTableCell() override;

    const std::optional<Foundation::Date>& date() const { return m_date; }
    // Shows the date and weekday, in the tint colour on today.
    void setDate(std::optional<Foundation::Date> date);
    std::optional<WeekEventsViewModel> events;
    std::shared_ptr<WeekPresenterProtocol> presenter;

    UIKit::UILabel& dateLabel() const { return *m_dateLabel; }
    UIKit::UILabel& dayLabel() const { return *m_dayLabel; }
    WeekEventsView& weekEventsView() const { return *m_weekEventsView; }
    void tintColorDidChange() override;
    std::string className() const override { return "WeekViewTableCell"; }

private:
    void updateTitleColours();

    std::optional<Foundation::Date> m_date;
    std::shared_ptr<UIKit::UIView> m_dayTitleView;
    std::shared_ptr<UIKit::UIView> m_dayHolder;
    std::shared_ptr<UIKit::UILabel> m_dateLabel;
    std::shared_ptr<UIKit::UILabel> m_dayLabel;
    std::shared_ptr<WeekEventsView> m_weekEventsView;
};

class WeekView final : public UIKit::UIView,
                       public WeekViewProtocol,
                       public UIKit::UITableViewDataSource,
                       public UIKit::UITableViewDelegate {
public:
    explicit WeekView(const WeekDataSource& dataSource);
    ~WeekView() override;

    const WeekDataSource& dataSource() const override { return m_dataSource; }
    void refreshUI(const WeekDataSource& dataSource) override;
    const std::shared_ptr<WeekPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<WeekPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    UIKit::UITableView& weekTableView() const { return *m_weekTableView; }
    // Every row's height: a seventh of the view (or of the screen).
    UIKit::CGFloat cellHeight() const;

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat heightForRow(UIKit::UITableView& tableView,
                                const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    void layoutSubviews() override;
    std::string className() const override { return "WeekView"; }

private:
    bool isShowingGroup() const { return m_dataSource.viewModel.groupModel.has_value(); }

    WeekDataSource m_dataSource;
    std::shared_ptr<WeekPresenterProtocol> m_presenter;
    std::shared_ptr<UIKit::UITableView> m_weekTableView;
    UIKit::CGFloat m_laidOutHeight = -1;
};

}  // namespace plexora
