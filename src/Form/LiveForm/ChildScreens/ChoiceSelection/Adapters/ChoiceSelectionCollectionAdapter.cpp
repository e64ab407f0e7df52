#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionCollectionAdapter.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionAdapterSteps.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIViewControllerTransitioning.h"

namespace plexora {

ChoiceSelectionCollectionAdapter::ChoiceSelectionCollectionAdapter(
    std::shared_ptr<UIKit::UICollectionViewLayout> layout)
    : ParentCollectionViewController(std::move(layout)) {}

ChoiceSelectionCollectionAdapter::~ChoiceSelectionCollectionAdapter() = default;

void ChoiceSelectionCollectionAdapter::viewDidLoad() {
    ParentCollectionViewController::viewDidLoad();
    if (const auto& collection = collectionView()) {
        ChoiceSelectionAdapterSteps::configureList(*collection);
        // The adapter holds the fling while the sheet can grow.
        if (!collection->delegate()) collection->setDelegate(sharedAs<ChoiceSelectionCollectionAdapter>());
    }
    reloadBackgroundColor();
}

void ChoiceSelectionCollectionAdapter::setTitle(std::string title) {
    ParentCollectionViewController::setTitle(std::move(title));
    ChoiceSelectionAdapterSteps::titleChanged(*this, *this);
}

void ChoiceSelectionCollectionAdapter::viewWillTransition(
    UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    ParentCollectionViewController::viewWillTransition(size, coordinator);
    // A collection keeps its title out of a pop-over, whatever it prefers.
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    coordinator.animate(
        Base::weakCallback<ChoiceSelectionCollectionAdapter>(
            weak,
            [](ChoiceSelectionCollectionAdapter& self, UIKit::UIViewControllerTransitionCoordinator&) {
                ChoiceSelectionAdapterSteps::reconfigureTitle(self, self.draggableCallbackdelegate(), false);
            }),
        nullptr);
}

void ChoiceSelectionCollectionAdapter::reloadBackgroundColor() {
    ChoiceSelectionAdapterSteps::reloadBackgroundColor(*this, draggableCallbackdelegate());
}

UIKit::CGFloat ChoiceSelectionCollectionAdapter::nominalHeight() const {
    auto* collection = scrollView();
    if (!collection) return emptyNominalHeight;
    return ChoiceSelectionAdapterSteps::restingHeight(*collection, collection->contentInset(),
                                                      emptyNominalHeight);
}

UIKit::UIScrollView* ChoiceSelectionCollectionAdapter::scrollView() const {
    if (!isViewLoaded()) return nullptr;
    return const_cast<ChoiceSelectionCollectionAdapter*>(this)->collectionView().get();
}

void ChoiceSelectionCollectionAdapter::scrollViewWillEndDragging(UIKit::UIScrollView& scrollView,
                                                                 UIKit::CGPoint,
                                                                 UIKit::CGPoint& targetContentOffset) {
    ChoiceSelectionAdapterSteps::holdFling(draggableCallbackdelegate(), scrollView, targetContentOffset);
}

}  // namespace plexora
