#pragma once
// A child report screen that lays custom record layouts out in a two-column
// grid, embeddable where a report screen shows its list or grid child.

#include "OMLKit/PagePanel.h"
#include "PluginController/RefreshControlProtocol.h"
#include "Report/QuickView/Layout/ReportLayoutProtocols.h"

#include "Foundation/IndexPath.h"
#include "UIKit/Forward.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <optional>

namespace plexora {

// What the grid reads of the listing's data source: the layout panel of the
// data block that draws records, if the report has one.
class ReportLayoutDataSource {
public:
    virtual ~ReportLayoutDataSource();
    virtual std::optional<OMLKit::PagePanel> quickViewLayoutPanel() const = 0;
};

class ReportColumnViewController
    : public UIKit::UIViewController,
      public RefreshControl<ReportColumnViewController, ChildReportViewControllerProtocol>,
      public UIKit::UICollectionViewDataSource,
      public UIKit::UICollectionViewDelegateFlowLayout {
public:
    static constexpr double minimumInteritemSpacing = 5.0;
    static constexpr double itemHeight = 100.0;
    static constexpr long itemCount = 15;
    static constexpr const char* cellIdentifier = "ReportLayoutCell";

    ReportColumnViewController();
    ~ReportColumnViewController() override;

    const std::shared_ptr<UIKit::UICollectionView>& collectionView();
    void viewDidLoad() override;

    long numberOfSections(UIKit::UICollectionView& collectionView) override;
    long numberOfItems(UIKit::UICollectionView& collectionView, long section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItem(UIKit::UICollectionView& collectionView,
                                                             const UIKit::IndexPath& indexPath) override;
    UIKit::CGSize sizeForItem(UIKit::UICollectionView& collectionView,
                              UIKit::UICollectionViewFlowLayout& layout,
                              const UIKit::IndexPath& indexPath) override;

    // The listing's data source: its data block's record layout.
    void reloadChildReport(const std::shared_ptr<QuickViewDataSource>& dataSource) override;
    void reloadLayout(std::shared_ptr<ReportLayoutDataSource> dataSource);
    void enableSelection(bool) override {}
    void select(const Foundation::IndexPath&, bool) override {}
    void deselect(const Foundation::IndexPath&, bool) override {}
    void updateSelectedCount(int, int) override {}
    void scrollTo(const Foundation::IndexPath&, bool) override {}
    std::optional<Foundation::IndexPath> indexPathFor(const UIKit::UITableViewCell&) override;

    std::shared_ptr<UIKit::UIRefreshControl> refreshControl() const override { return m_refreshControl; }
    void setRefreshControl(std::shared_ptr<UIKit::UIRefreshControl> control) override;
    void refreshActionSelector() override { shouldStartRefresh(); }
    void startRefresh() override {}
    void shouldStartRefresh() {}

private:
    std::shared_ptr<ReportLayoutDataSource> m_dataSource;
    std::shared_ptr<UIKit::UIRefreshControl> m_refreshControl;
    std::shared_ptr<UIKit::UICollectionView> m_collectionView;
};

}  // namespace plexora
