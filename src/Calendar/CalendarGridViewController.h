#pragma once
// The group grid of a grouped calendar: a vertical collection of one cell
// per calendar group, each hosting the month, week or day of that group
// (by the content presenter's view type), one or two to a row. Phones show
// grouped days as summaries; tapping one expands it, and the day's
// show-less button collapses it again.

#include "Calendar/CalendarGridProtocols.h"

#include "UIKit/UICollectionView.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CalendarGridViewController final : public UIKit::UIViewController,
                                         public CalendarGridViewProtocol,
                                         public UIKit::UICollectionViewDataSource,
                                         public UIKit::UICollectionViewDelegateFlowLayout {
public:
    static constexpr const char* monthCellIdentifier = "calendar_monthview";
    static constexpr const char* weekCellIdentifier = "calendar_weekview";
    static constexpr const char* dayCellIdentifier = "calendar_dayview";

    CalendarGridViewController();
    ~CalendarGridViewController() override;

    void setInputProtocol(std::weak_ptr<CalendarGridViewInputProtocols> input) { m_inputProtocol = std::move(input); }
    void setDelegate(std::weak_ptr<CalendarChildViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<UIKit::UICollectionView>& collectionView() const { return m_collectionView; }
    // The group shown expanded, if any.
    const std::optional<long>& expandedItem() const { return m_expandedItem; }

    void refresh() override;
    void collapseCell() override;

    void viewDidLoad() override;
    std::string className() const override { return "CalendarGridViewController"; }

    long numberOfItems(UIKit::UICollectionView& collectionView, long section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItem(UIKit::UICollectionView& collectionView,
                                                             const Foundation::IndexPath& indexPath) override;
    void didSelectItem(UIKit::UICollectionView& collectionView, const Foundation::IndexPath& indexPath) override;
    UIKit::CGSize sizeForItem(UIKit::UICollectionView& collectionView,
                              UIKit::UICollectionViewFlowLayout& layout,
                              const Foundation::IndexPath& indexPath) override;

private:
    std::string cellIdentifier() const;

    std::weak_ptr<CalendarGridViewInputProtocols> m_inputProtocol;
    std::weak_ptr<CalendarChildViewDelegate> m_delegate;
    std::shared_ptr<UIKit::UICollectionView> m_collectionView;
    std::optional<long> m_expandedItem;
};

}  // namespace plexora
