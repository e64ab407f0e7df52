/*
 * Makes the collection view itself the screen's root view, built from the layout given at
 * construction.
 */
#include "Parent/ParentCollectionViewController.h"

namespace plexora {

ParentCollectionViewController::ParentCollectionViewController(std::shared_ptr<UIKit::UICollectionViewLayout> layout)
    : m_layout(std::move(layout)) {}

ParentCollectionViewController::~ParentCollectionViewController() = default;

const std::shared_ptr<UIKit::UICollectionView>& ParentCollectionViewController::collectionView() {
    // m_collectionView is null until loadView has run, so callers go through this accessor, while
    // viewDidLoad can use the member directly.
    loadViewIfNeeded();
    return m_collectionView;
}

void ParentCollectionViewController::loadView() {
    m_collectionView = UIKit::UIView::make<UIKit::UICollectionView>(UIKit::CGRect{}, m_layout);
    setView(m_collectionView);
}

void ParentCollectionViewController::viewDidLoad() {
    ParentScreen::viewDidLoad();
    m_collectionView->setBackgroundColor(UIKit::UIColor::white());
}

}  // namespace plexora
