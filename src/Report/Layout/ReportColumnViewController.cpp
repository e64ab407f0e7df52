/*
 * Shows a record layout in a grid of two columns with a fixed number of cells. A data source
 * arrives through reloadChildReport or reloadLayout, and the grid then asks for its cells; each
 * cell gets a layout view built from the source's panel the first time it is handed out. Without a
 * data source the grid has no section and so stays empty.
 */
#include "Report/Layout/ReportColumnViewController.h"

#include "Extensions/UIView+Layout.h"
#include "Report/Layout/ReportLayoutCell.h"
#include "Report/Layout/ReportLayoutView.h"
#include "Report/QuickView/QuickViewDataSource.h"

#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIRefreshControl.h"

namespace plexora {

ReportLayoutDataSource::~ReportLayoutDataSource() = default;

namespace {

// The listing data source's record layout, as the grid reads it.
class ListingLayoutSource final : public ReportLayoutDataSource {
public:
    explicit ListingLayoutSource(std::shared_ptr<QuickViewDataSource> dataSource)
        : m_dataSource(std::move(dataSource)) {}
    // A missing data source, a missing data block and a block without a panel all come out as no
    // panel.
    std::optional<OMLKit::PagePanel> quickViewLayoutPanel() const override {
        const auto* block = m_dataSource ? m_dataSource->quickViewDatablock() : nullptr;
        return block ? block->panel : std::nullopt;
    }

private:
    std::shared_ptr<QuickViewDataSource> m_dataSource;
};

}  // namespace

ReportColumnViewController::ReportColumnViewController() = default;
ReportColumnViewController::~ReportColumnViewController() = default;

const std::shared_ptr<UIKit::UICollectionView>& ReportColumnViewController::collectionView() {
    // Made on first use rather than in the constructor, because the grid needs a shared pointer to
    // this controller as its data source and delegate, and no shared owner exists while the
    // constructor runs.
    if (!m_collectionView) {
        auto layout = std::make_shared<UIKit::UICollectionViewFlowLayout>();
        layout->setMinimumInteritemSpacing(minimumInteritemSpacing);
        m_collectionView = UIKit::UIView::make<UIKit::UICollectionView>(UIKit::CGRect{}, layout);
        auto self = sharedAs<ReportColumnViewController>();
        m_collectionView->setDataSource(std::static_pointer_cast<UIKit::UICollectionViewDataSource>(self));
        m_collectionView->setDelegate(std::static_pointer_cast<UIKit::UICollectionViewDelegate>(self));
        m_collectionView->setBackgroundColor(UIKit::UIColor::red());
        m_collectionView->setBounces(true);
        m_collectionView->setAlwaysBounceVertical(true);
    }
    return m_collectionView;
}

void ReportColumnViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto& grid = collectionView();
    grid->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The cell class must be registered under the identifier that cellForItem dequeues with,
    // before the grid asks for its first cell.
    grid->registerCell<ReportLayoutCell>(cellIdentifier);
    view()->addSubview(grid);
    fillSuperView(*grid);
}

long ReportColumnViewController::numberOfSections(UIKit::UICollectionView&) {
    return m_dataSource ? 1 : 0;
}

long ReportColumnViewController::numberOfItems(UIKit::UICollectionView&, long) {
    return itemCount;
}

std::shared_ptr<UIKit::UICollectionViewCell> ReportColumnViewController::cellForItem(
    UIKit::UICollectionView& grid, const UIKit::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<ReportLayoutCell>(grid.dequeueReusableCell(cellIdentifier, indexPath));
    // A dequeued cell that already hosts a layout is returned as it is, so the view tree is built
    // once per cell and not on each dequeue.
    if (!cell || cell->panelView()) return cell;
    if (m_dataSource) {
        if (auto panel = m_dataSource->quickViewLayoutPanel())
            cell->setPanelView(ReportLayoutView::make(*panel, RIRavaRodidirov::ReportViewType::listing));
    }
    return cell;
}

UIKit::CGSize ReportColumnViewController::sizeForItem(UIKit::UICollectionView& grid,
                                                      UIKit::UICollectionViewFlowLayout&,
                                                      const UIKit::IndexPath&) {
    // Leaves room for the spacing between two items: a grid 390 wide gives 190 each, and 190 + 5 +
    // 190 = 385 still fits on one line.
    return {grid.frame().size.width / 2 - 5.0, itemHeight};
}

void ReportColumnViewController::reloadChildReport(const std::shared_ptr<QuickViewDataSource>& dataSource) {
    // The wrapper is made even for a null listing source: the grid then has its section, but its
    // cells get no layout.
    reloadLayout(std::make_shared<ListingLayoutSource>(dataSource));
}

void ReportColumnViewController::reloadLayout(std::shared_ptr<ReportLayoutDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    // Goes through collectionView(), which makes the grid when needed, so a source may be set
    // before the view has loaded.
    collectionView()->reloadData();
}

std::optional<Foundation::IndexPath> ReportColumnViewController::indexPathFor(const UIKit::UITableViewCell&) {
    // The cells here are collection cells, so a table cell has no place in this grid.
    return std::nullopt;
}

void ReportColumnViewController::setRefreshControl(std::shared_ptr<UIKit::UIRefreshControl> control) {
    m_refreshControl = std::move(control);
}

}  // namespace plexora
