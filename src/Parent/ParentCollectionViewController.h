#pragma once
// The base class of collection screens: a collection view on a white
// background as the screen's view and the shared life-cycle steps of the
// base screens. The platform stand-in has no collection view controller.

#include "Parent/ParentScreen.h"

#include "UIKit/UICollectionView.h"
#include "UIKit/UIViewController.h"

#include <memory>

namespace plexora {

class ParentCollectionViewController : public ParentScreen<UIKit::UIViewController> {
public:
    explicit ParentCollectionViewController(std::shared_ptr<UIKit::UICollectionViewLayout> layout);
    ~ParentCollectionViewController() override;

    // The screen's view; loads it.
    const std::shared_ptr<UIKit::UICollectionView>& collectionView();
    void loadView() override;
    // The shared steps, then the white background.
    void viewDidLoad() override;

private:
    std::shared_ptr<UIKit::UICollectionViewLayout> m_layout;
    std::shared_ptr<UIKit::UICollectionView> m_collectionView;
};

}  // namespace plexora
