#include "Form/AugmentedReality/ARListCompositionalCollectionViewController.h"

#include "UIKit/StandInChoiceList.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIStackView.h"

#include <algorithm>

namespace plexora {

ARListCompositionalCollectionViewControllerDelegate::~ARListCompositionalCollectionViewControllerDelegate() =
    default;

// The library's own viewer reaches the library's delegate with the field
// the library was opened for.
class ARListCompositionalCollectionViewController::ViewerDelegate final : public ARViewControllerDelegate {
public:
    explicit ViewerDelegate(ARListCompositionalCollectionViewController& library) : m_library(library) {}
    void arViewControllerDidSelectModel(ARViewController& viewer, const RIRavaRodidirov::ARModel& model,
                                        const std::vector<RIRavaRodidirov::ARTag>& annotation) override {
        auto owner = m_library.m_delegate.lock();
        const ARViewModel field = m_library.m_viewModel;
        // The viewer and the library close; the choice is told once they have.
        auto library = std::static_pointer_cast<UIKit::UIViewController>(m_library.sharedController());
        viewer.dismiss(true, [library, owner, model, annotation, field] {
            library->dismiss(true);
            if (owner) owner->didSelect(model, annotation, field);
        });
    }
    void arViewControllerDownloadAssetForModel(ARViewController&, const RIRavaRodidirov::ARModel& model,
                                               DataCompletion completion) override {
        if (auto owner = m_library.m_delegate.lock())
            owner->downloadARAsset(model, m_library.m_viewModel, completion);
    }
    void arViewControllerDownloadMarkers(ARViewController&, MarkersCompletion completion) override {
        if (auto owner = m_library.m_delegate.lock())
            owner->downloadARMarkers(m_library.m_viewModel, completion);
    }
    void arViewControllerDetailsForModel(ARViewController&, const RIRavaRodidirov::ARModel& model,
                                         DetailsCompletion completion) override {
        auto owner = m_library.m_delegate.lock();
        if (!owner || !completion) return;
        owner->downloadAnnotation(model, m_library.m_viewModel,
                                  [completion, details = model.details](
                                      RIRavaRodidirov::Result<std::vector<RIRavaRodidirov::ARTag>> tags) {
                                      if (!tags) return completion(Base::makeUnexpected(tags.error()));
                                      completion(ARModelTagsAndDetails{tags.value(), details});
                                  });
    }

private:
    ARListCompositionalCollectionViewController& m_library;
};

ARListCompositionalCollectionViewController::ARListCompositionalCollectionViewController(
    ARViewModel arViewModel, std::weak_ptr<ARListCompositionalCollectionViewControllerDelegate> delegate)
    : m_viewModel(std::move(arViewModel)),
      m_delegate(std::move(delegate)),
      m_viewerDelegate(std::make_shared<ViewerDelegate>(*this)) {}

ARListCompositionalCollectionViewController::~ARListCompositionalCollectionViewController() = default;

void ARListCompositionalCollectionViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    m_list = UIKit::makeChoiceList(*view());
}

void ARListCompositionalCollectionViewController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    if (m_asked) return;
    m_asked = true;
    auto owner = m_delegate.lock();
    if (!owner) return;
    std::weak_ptr<ARListCompositionalCollectionViewController> weak =
        std::static_pointer_cast<ARListCompositionalCollectionViewController>(sharedController());
    owner->fetchARSets(m_viewModel,
                       [weak](RIRavaRodidirov::Result<std::vector<RIRavaRodidirov::ARSet>> sets) {
                           auto self = weak.lock();
                           if (!self || !sets) return;
                           self->m_sets = sets.value();
                           self->showSets();
                       });
}

void ARListCompositionalCollectionViewController::showSets() {
    if (!m_list) return;
    UIKit::clearChoices(*m_list);
    auto owner = m_delegate.lock();
    std::weak_ptr<ARListCompositionalCollectionViewController> weak =
        std::static_pointer_cast<ARListCompositionalCollectionViewController>(sharedController());
    for (const auto& set : m_sets)
        for (const auto& model : set.models) {
            UIKit::addChoice(*m_list, model.name, [weak, model] {
                if (auto self = weak.lock()) self->select(model);
            });
            if (owner)
                owner->downloadThumbnail(model, m_viewModel,
                                         [weak](RIRavaRodidirov::Result<Foundation::Data> data) {
                                             if (auto self = weak.lock(); self && data) ++self->m_thumbnails;
                                         });
        }
}

UIKit::CGFloat ARListCompositionalCollectionViewController::nominalHeight() const {
    std::size_t models = 0;
    for (const auto& set : m_sets) models += set.models.size();
    return std::max<UIKit::CGFloat>(minimumHeight(), 32 + 52 * UIKit::CGFloat(models));
}

void ARListCompositionalCollectionViewController::select(const RIRavaRodidirov::ARModel& model) {
    auto owner = m_delegate.lock();
    if (!UIKit::UIDevice::isSystemVersionAtLeast(11, 3)) {
        // No viewer on this system: the model is chosen as it is.
        dismiss(true);
        if (!owner) return;
        owner->showARLimitationBanner();
        owner->didSelect(model, {}, m_viewModel);
        return;
    }
    auto viewer = UIKit::UIViewController::make<ARViewController>(
        model, ARViewMode::write, m_viewModel.shouldAnnotate, m_viewerDelegate);
    viewer->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
    present(viewer, true);
}

}  // namespace plexora
