#pragma once
// The list element's grid screen: one item per record of the list, each
// drawn with the list's template panel. It reports its content height to
// the list element, which grows to show every item.

#include "OMLKit/Page.h"
#include "UIKit/KeyValueObservation.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UIViewController.h"

#include <memory>

namespace plexora {

class ListGridViewControllerDelegate {
public:
    virtual ~ListGridViewControllerDelegate();
    virtual void contentHeightDidChange(UIKit::CGFloat height) = 0;
};

class ListGridViewController final : public UIKit::UIViewController,
                                     public UIKit::UICollectionViewDataSource {
public:
    ListGridViewController(OMLKit::PageList pageList, std::weak_ptr<ListGridViewControllerDelegate> delegate);
    ~ListGridViewController() override;

    const OMLKit::PageList& pageList() const { return m_pageList; }
    std::shared_ptr<ListGridViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    const std::shared_ptr<UIKit::UICollectionView>& collectionView();

    void viewDidLoad() override;

    // --- UICollectionViewDataSource ---------------------------------------------------
    long numberOfItems(UIKit::UICollectionView& collectionView, long section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItem(UIKit::UICollectionView& collectionView,
                                                             const UIKit::IndexPath& indexPath) override;

private:
    OMLKit::PageList m_pageList;
    std::weak_ptr<ListGridViewControllerDelegate> m_delegate;
    std::shared_ptr<UIKit::UICollectionView> m_collectionView;
    UIKit::NSKeyValueObservation m_contentSizeObservation;
};

}  // namespace plexora
