#pragma once
// The tablet's month: six rows of seven day cells under the weekday row,
// each day listing its events as thin coloured rows; when they do not all
// fit, the last row counts the rest ("+ 3 more"). A tapped row opens its
// event or its events; a long press on a day asks to add an event on it.

#include "Calendar/MonthView/MonthDataSource.h"
#include "Calendar/MonthView/MonthFlowLayout.h"

#include "UIKit/Forward.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UIColor.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class GridMonthViewDelegate;

class GridMonthPresenterProtocol {
public:
    virtual ~GridMonthPresenterProtocol();
    virtual void recordIDsTapped(const std::vector<std::string>& recordIDs, Foundation::Date selectedDate,
                                 const std::shared_ptr<UIKit::UIView>& sourceView) = 0;
    virtual void monthDidLongPress(Foundation::Date date) = 0;
};

struct GridMonthEventViewModel {
    UIKit::UIColor bgColor;
    UIKit::UIColor textColor;
    UIKit::UIColor selectedBGColor;
    UIKit::UIColor selectedTextColor;
    std::string title;
};

// A day's rows: one event each, the last one possibly several.
struct GridMonthEventsDataSource {
    std::vector<std::vector<RIRavaRodidirov::Reports::Event>> events;

    std::optional<std::string> eventsTitle(long row) const;
    std::optional<UIKit::UIColor> textColor(long row) const;
    std::optional<UIKit::UIColor> backgroundColor(long row) const;
    bool isFormatted(long row) const;
    GridMonthEventViewModel viewModel(long row) const;

private:
    const std::vector<RIRavaRodidirov::Reports::Event>* row(long index) const;
};

struct GridMonthEventsHelper {
    std::optional<std::vector<RIRavaRodidirov::Reports::Event>> events;
    UIKit::CGRect bounds;
    Foundation::Date viewDate;
    GridMonthEventsDataSource dataSource;
    // As many rows as 18 points fit; the last one counts what does not.
    void configure();
};

class GridMonthEventCell final : public UIKit::UITableViewCell {
public:
    static constexpr const char* reuseIdentifier = "GridMonthEventCell";
    GridMonthEventCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~GridMonthEventCell() override;

    const std::optional<GridMonthEventViewModel>& viewModel() const { return m_viewModel; }
    void setViewModel(std::optional<GridMonthEventViewModel> viewModel);
    void setSelected(bool selected, bool animated) override;
    std::string className() const override { return "GridMonthEventCell"; }

private:
    void applyColours(bool selected);
    std::optional<GridMonthEventViewModel> m_viewModel;
};

class GridMonthViewCell final : public UIKit::UICollectionViewCell,
                                public UIKit::UITableViewDataSource,
                                public UIKit::UITableViewDelegate {
public:
    static constexpr const char* reuseIdentifier = "GridMonthViewCell";
    explicit GridMonthViewCell(std::string reuseIdentifier = GridMonthViewCell::reuseIdentifier);
    ~GridMonthViewCell() override;

    Foundation::Date date() const { return m_date; }
    void setDate(Foundation::Date date);
    std::optional<std::vector<RIRavaRodidirov::Reports::Event>> events;
    bool isDisabled = false;
    std::weak_ptr<GridMonthPresenterProtocol> presenter;

    // Rows again for the events and the table's height.
    void refreshView();
    void updateDateTextColor();
    const GridMonthEventsDataSource& dataSource() const { return m_dataSource; }
    UIKit::UILabel& dateLabel() const { return *m_dateLabel; }
    UIKit::UITableView& eventsTableView() const { return *m_eventsTableView; }
    void longPressed(UIKit::UIGestureRecognizer& gesture);

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void layoutSubviews() override;
    void tintColorDidChange() override;
    std::string className() const override { return "GridMonthViewCell"; }

private:
    void attach();

    GridMonthEventsDataSource m_dataSource;
    Foundation::Date m_date = Foundation::Date::now();
    std::shared_ptr<UIKit::UITableView> m_eventsTableView;
    std::shared_ptr<UIKit::UILabel> m_dateLabel;
    std::shared_ptr<UIKit::UILongPressGestureRecognizer> m_longPress;
    UIKit::CGFloat m_laidOutHeight = -1;
};

class GridMonthView final : public UIKit::UIView,
                            public UIKit::UICollectionViewDataSource,
                            public UIKit::UICollectionViewDelegate {
public:
    explicit GridMonthView(const MonthDataSource& dataSource);
    ~GridMonthView() override;

    const MonthDataSource& dataSource() const { return m_dataSource; }
    const std::shared_ptr<GridMonthPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<GridMonthPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    void refreshUI(const MonthDataSource& dataSource);
    UIKit::UICollectionView& collectionView() const { return *m_collectionView; }

    long numberOfItems(UIKit::UICollectionView& collectionView, long section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItem(UIKit::UICollectionView& collectionView,
                                                             const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UICollectionReusableView> viewForSupplementaryElement(
        UIKit::UICollectionView& collectionView, const std::string& kind,
        const Foundation::IndexPath& indexPath) override;
    void layoutSubviews() override;
    std::string className() const override { return "GridMonthView"; }

private:
    MonthDataSource m_dataSource;
    std::shared_ptr<GridMonthPresenterProtocol> m_presenter;
    std::shared_ptr<MonthFlowLayout> m_flowLayout;
    std::shared_ptr<UIKit::UICollectionView> m_collectionView;
    UIKit::CGSize m_laidOutSize;
};

class GridMonthRouter final {
public:
    // The grid month of the view model, reporting to the delegate (held weakly).
    static std::shared_ptr<GridMonthView> createModule(const MonthViewModel& viewModel,
                                                       const std::weak_ptr<GridMonthViewDelegate>& delegate);
};

class GridMonthPresenter final : public GridMonthPresenterProtocol {
public:
    explicit GridMonthPresenter(std::weak_ptr<GridMonthViewDelegate> delegate);
    ~GridMonthPresenter() override;
    void recordIDsTapped(const std::vector<std::string>& recordIDs, Foundation::Date selectedDate,
                         const std::shared_ptr<UIKit::UIView>& sourceView) override;
    void monthDidLongPress(Foundation::Date date) override;

private:
    std::weak_ptr<GridMonthViewDelegate> m_delegate;
};

}  // namespace plexora
