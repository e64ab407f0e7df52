/*
 * Declares the weekday row, the cell, title view and flow layout it is built from, and a section
 * header that carries the row inside a month's collection view. Data enters as a
 * WeekDaysRowDataSource: the row fills cells and title from it, while the layout reads its own
 * copy to decide their sizes. The row can also stand alone as an ordinary view, outside any month
 * collection.
 */
#pragma once
// The row of seven weekday names above a month, with the group's title above
// the names when the month belongs to a group; in the current month today's
// weekday is tinted. Its cells and title view are the row's own.

#include "Calendar/MonthView/MonthDataSource.h"

#include "UIKit/Forward.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UICollectionViewFlowLayout.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

// One weekday name, held in a button that ignores touches. The row sets its text, alignment and
// colour each time the cell is dequeued.
class MonthWeekHeaderCell final : public UIKit::UICollectionViewCell {
public:
    static constexpr const char* reuseIdentifier = "MonthWeekHeaderCell";
    explicit MonthWeekHeaderCell(std::string reuseIdentifier = MonthWeekHeaderCell::reuseIdentifier);
    ~MonthWeekHeaderCell() override;
    UIKit::NSTextAlignment alignment() const { return m_alignment; }
    // Right alignment places the name at the trailing edge with side insets; any other value
    // centres the button's content and is passed on to its label.
    void setAlignment(UIKit::NSTextAlignment alignment);
    UIKit::UIButton& titleView() const { return *m_titleView; }
    std::string className() const override { return "MonthWeekHeaderCell"; }

private:
    UIKit::NSTextAlignment m_alignment = UIKit::NSTextAlignment::center;
    std::shared_ptr<UIKit::UIButton> m_titleView;
};

class MonthWeekHeaderTitleView final : public UIKit::UICollectionReusableView {
public:
    static constexpr const char* reuseIdentifier = "MonthWeekHeaderTitleView";
    explicit MonthWeekHeaderTitleView(
        std::string reuseIdentifier = MonthWeekHeaderTitleView::reuseIdentifier);
    ~MonthWeekHeaderTitleView() override;
    void setTitle(std::optional<std::string> title);
    UIKit::UIButton& titleLabel() const { return *m_titleLabel; }
    std::string className() const override { return "MonthWeekHeaderTitleView"; }

private:
    std::shared_ptr<UIKit::UIButton> m_titleLabel;
};

// Derives item and header sizes from the collection view's bounds and the source, with no spacing
// set between items or lines.
class MonthWeekCollectionViewFlowLayout final : public UIKit::UICollectionViewFlowLayout {
public:
    static constexpr int numberOfColumns = 7;
    // A copy, not a link to the row's source: whoever changes the row's source has to set this too
    // and invalidate the layout. While empty, both sizes are zero.
    std::optional<WeekDaysRowDataSource> weekHeaderDataSource;
    void prepare() override;
    UIKit::CGSize cellSize() const;
    UIKit::CGSize headerSize() const;
};

// Has to be owned by a shared pointer, since it hands itself to the collection view as data
// source.
class WeekDaysRowView final : public UIKit::UIView, public UIKit::UICollectionViewDataSource {
public:
    WeekDaysRowView();
    ~WeekDaysRowView() override;

    const WeekDaysRowDataSource& dataSource() const { return m_dataSource; }
    // Redraws the row.
    void setDataSource(WeekDaysRowDataSource dataSource);
    UIKit::UICollectionView& collectionView();

    long numberOfItems(UIKit::UICollectionView& collectionView, long section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItem(UIKit::UICollectionView& collectionView,
                                                             const Foundation::IndexPath& indexPath) override;
    // Fills the group title; the layout gives it height only when the month has a group.
    std::shared_ptr<UIKit::UICollectionReusableView> viewForSupplementaryElement(
        UIKit::UICollectionView& collectionView, const std::string& kind,
        const Foundation::IndexPath& indexPath) override;
    void tintColorDidChange() override;
    void layoutSubviews() override;
    std::string className() const override { return "WeekDaysRowView"; }

private:
    // The collection view asks this row, once it is shared.
    void attachDataSource();

    WeekDaysRowDataSource m_dataSource;
    // Declared before the collection view on purpose: members are built in this order, and the
    // collection view's constructor is given the layout.
    std::shared_ptr<MonthWeekCollectionViewFlowLayout> m_layout;
    std::shared_ptr<UIKit::UICollectionView> m_collectionView;
};

// The section header of a month view: hosts a week-days row.
class MonthWeekHeader final : public UIKit::UICollectionReusableView {
public:
    static constexpr const char* reuseIdentifier = "MonthWeekHeader";
    explicit MonthWeekHeader(std::string reuseIdentifier = MonthWeekHeader::reuseIdentifier);
    ~MonthWeekHeader() override;
    // A month collection's header, showing the week days of the source.
    static std::shared_ptr<MonthWeekHeader> dequeue(UIKit::UICollectionView& collectionView,
                                                    const std::string& kind,
                                                    const Foundation::IndexPath& indexPath,
                                                    const WeekDaysRowDataSource& days);
    // Empty until dequeue fills it. Setting it directly does not redraw the row, which holds its
    // own copy.
    std::optional<WeekDaysRowDataSource> dataSource;
    // Creates the row on the first call, so the reference is always valid while the header lives.
    WeekDaysRowView& weekDaysRowView();
    std::string className() const override { return "MonthWeekHeader"; }

private:
    std::shared_ptr<WeekDaysRowView> m_weekDaysRowView;
};

}  // namespace plexora
