/*
 * Shows a list's records in a collection view, one item per record, and passes content height
 * changes on to a delegate. The collection view is built on first use and asks this controller for
 * its counts and cells. A cell gets the template panel first, then its record, and then has its
 * values written into the panel's views.
 */
#include "OML/List/ListGridViewController.h"

#include "OML/List/ListGridCollectionViewCell.h"
#include "OML/List/ListGridLayout.h"

namespace plexora {

ListGridViewControllerDelegate::~ListGridViewControllerDelegate() = default;

ListGridViewController::ListGridViewController(OMLKit::PageList pageList,
                                               std::weak_ptr<ListGridViewControllerDelegate> delegate)
    : m_pageList(std::move(pageList)), m_delegate(std::move(delegate)) {}

// The content-size observation ends with its token.
ListGridViewController::~ListGridViewController() = default;

const std::shared_ptr<UIKit::UICollectionView>& ListGridViewController::collectionView() {
    if (!m_collectionView) {
        m_collectionView = UIKit::UIView::make<UIKit::UICollectionView>(
            view()->bounds(), std::make_shared<ListGridLayout>(m_pageList.numberOfColumns));
        m_collectionView->setBackgroundColor(UIKit::UIColor::clear());
        m_collectionView->setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleWidth |
                                              UIKit::UIViewAutoresizing::flexibleHeight);
        // The grid draws its items from this controller, so the controller must already be held by
        // a shared pointer here.
        m_collectionView->setDataSource(std::static_pointer_cast<ListGridViewController>(sharedController()));
        // The identifier must match the one cellForItem dequeues with; UIKit raises an error for
        // an identifier that was not registered.
        m_collectionView->registerCell<ListGridCollectionViewCell>(
            ListGridCollectionViewCell::reuseIdentifier);
    }
    return m_collectionView;
}

void ListGridViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->addSubview(collectionView());
    // This controller owns the collection view, so a strong capture in its observer could keep
    // both alive for good.
    std::weak_ptr<ListGridViewController> weak =
        std::static_pointer_cast<ListGridViewController>(sharedController());
    m_contentSizeObservation =
        collectionView()->observeContentSize([weak](const UIKit::CGSize&, const UIKit::CGSize&) {
            auto grid = weak.lock();
            auto delegate = grid ? grid->delegate() : nullptr;
            if (delegate) delegate->contentHeightDidChange(grid->collectionView()->contentSize().height);
        });
}

// The section is ignored, and a list without records counts as empty.
long ListGridViewController::numberOfItems(UIKit::UICollectionView&, long) {
    return m_pageList.records ? long(m_pageList.records->size()) : 0;
}

// Falls back step by step: a cell of another class is returned as dequeued, and one without
// records, template or a matching record is returned unfilled.
std::shared_ptr<UIKit::UICollectionViewCell> ListGridViewController::cellForItem(
    UIKit::UICollectionView& grid, const UIKit::IndexPath& indexPath) {
    auto dequeued = grid.dequeueReusableCell(ListGridCollectionViewCell::reuseIdentifier, indexPath);
    auto cell = std::dynamic_pointer_cast<ListGridCollectionViewCell>(dequeued);
    if (!cell) return dequeued;
    const auto& records = m_pageList.records;
    if (!records || !m_pageList.templatePanel) return cell;
    const auto item = std::size_t(indexPath.item());
    // With 3 records, items 0 to 2 are filled and item 3 would leave the cell as it is.
    if (item >= records->size()) return cell;
    cell->setPanel(*m_pageList.templatePanel);
    cell->setData((*records)[item]);
    if (cell->panelView()) cell->iterateSubviewsAndSetValue(*cell->panelView());
    return cell;
}

}  // namespace plexora
