#pragma once
// The scrollable month: a fixed six-week grid of day cells with one event
// dot on each day that has events, under an optional header. A tap selects
// a day (the mark follows it unless the calendar is grouped) and is
// reported with the tapped cell; a long press reports its day for adding an
// event. Its presenter and router make it a small module of its own.

#include "Calendar/MonthView/MonthDataSource.h"
#include "Calendar/MonthView/MonthFlowLayout.h"

#include "UIKit/Forward.h"
#include "UIKit/UICollectionView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class MonthViewDelegate;

class MonthPresenterProtocol {
public:
    virtual ~MonthPresenterProtocol();
    virtual const std::optional<MonthDataSource>& dataSource() const = 0;
    virtual void setDataSource(std::optional<MonthDataSource> dataSource) = 0;
    virtual void monthDidSelect(Foundation::Date date, const std::shared_ptr<UIKit::UIView>& sourceView) = 0;
    virtual void monthDidLongPress(Foundation::Date date) = 0;
};

// What the month pager recognises a month page by.
class MonthViewProtocol {
public:
    virtual ~MonthViewProtocol();
    virtual void refreshUI(const MonthDataSource& dataSource) = 0;
    virtual void highlightFirstDateOfMonth() = 0;
    virtual void selectDate(Foundation::Date date) = 0;
};

class MonthView final : public UIKit::UIView,
                        public MonthViewProtocol,
                        public UIKit::UICollectionViewDataSource,
                        public UIKit::UICollectionViewDelegate {
public:
    explicit MonthView(const MonthDataSource& dataSource);
    ~MonthView() override;

    const MonthDataSource& dataSource() const { return m_dataSource; }
    // The selected day; none until one is selected or highlighted.
    const std::optional<Foundation::Date>& viewDate() const { return m_viewDate; }
    const std::shared_ptr<MonthPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<MonthPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    MonthFlowLayout& flowLayout() const { return *m_flowLayout; }
    UIKit::UICollectionView& collectionView() const { return *m_collectionView; }

    void refreshUI(const MonthDataSource& dataSource) override;
    void highlightFirstDateOfMonth() override;
    // Selects without reloading; reports with a new empty view as source.
    void selectDate(Foundation::Date date) override;

    long numberOfItems(UIKit::UICollectionView& collectionView, long section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItem(UIKit::UICollectionView& collectionView,
                                                             const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UICollectionReusableView> viewForSupplementaryElement(
        UIKit::UICollectionView& collectionView, const std::string& kind,
        const Foundation::IndexPath& indexPath) override;
    void didSelectItem(UIKit::UICollectionView& collectionView,
                       const Foundation::IndexPath& indexPath) override;
    void layoutSubviews() override;
    std::string className() const override { return "MonthView"; }

private:
    std::optional<Foundation::Date> dateAt(const Foundation::IndexPath& indexPath) const;
    void markSelectedDay();

    MonthDataSource m_dataSource;
    std::optional<Foundation::Date> m_viewDate;
    std::shared_ptr<MonthPresenterProtocol> m_presenter;
    std::shared_ptr<MonthFlowLayout> m_flowLayout;
    std::shared_ptr<UIKit::UICollectionView> m_collectionView;
};

class MonthRouter final {
public:
    // The month view of the view model, reporting to the delegate (held weakly).
    static std::shared_ptr<MonthView> createModule(const MonthViewModel& viewModel,
                                                   const std::weak_ptr<MonthViewDelegate>& delegate);
};

class MonthPresenter final : public MonthPresenterProtocol {
public:
    MonthPresenter(std::shared_ptr<MonthRouter> router, std::weak_ptr<MonthViewDelegate> delegate);
    ~MonthPresenter() override;

    const std::optional<MonthDataSource>& dataSource() const override { return m_dataSource; }
    void setDataSource(std::optional<MonthDataSource> dataSource) override {
        m_dataSource = std::move(dataSource);
    }
    void monthDidSelect(Foundation::Date date, const std::shared_ptr<UIKit::UIView>& sourceView) override;
    void monthDidLongPress(Foundation::Date date) override;

private:
    std::optional<std::string> groupName() const;

    std::shared_ptr<MonthRouter> m_router;
    std::weak_ptr<MonthViewDelegate> m_delegate;
    std::optional<MonthDataSource> m_dataSource;
};

}  // namespace plexora
