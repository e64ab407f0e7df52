#pragma once
// The AR model library of a field: its sets and their models, one button a
// model, loaded through the delegate when the screen appears. A tapped
// model opens in an AR viewer of the library's own, whose requests and
// confirmation go to the delegate; on a system before 11.3 the tap chooses
// the model at once, after the library closes and the limitation is told.

#include "Form/AugmentedReality/ARView/ARViewController.h"
#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/LiveForm/HelperControllers/ChoiceSelection/Adapters/ChoiceSelectionNavigationProtocol.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "Parent/ParentViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace plexora {

class ARListCompositionalCollectionViewControllerDelegate : public FormViewDelegate {
public:
    using SetsCompletion = std::function<void(RIRavaRodidirov::Result<std::vector<RIRavaRodidirov::ARSet>>)>;
    using TagsCompletion = std::function<void(RIRavaRodidirov::Result<std::vector<RIRavaRodidirov::ARTag>>)>;
    ~ARListCompositionalCollectionViewControllerDelegate() override;
    virtual void fetchARSets(const ARViewModel& viewModel, SetsCompletion completion) = 0;
    virtual void downloadThumbnail(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                                   ARViewControllerDelegate::DataCompletion completion) = 0;
    virtual void downloadARAsset(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                                 ARViewControllerDelegate::DataCompletion completion) = 0;
    virtual void downloadARMarkers(const ARViewModel& viewModel,
                                   ARViewControllerDelegate::MarkersCompletion completion) = 0;
    virtual void downloadAnnotation(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                                    TagsCompletion completion) = 0;
    virtual void didSelect(const RIRavaRodidirov::ARModel& model,
                           const std::vector<RIRavaRodidirov::ARTag>& annotation,
                           const ARViewModel& viewModel) = 0;
    virtual void showARLimitationBanner() = 0;
};

class ARListCompositionalCollectionViewController final : public ParentViewController,
                                                          public ChoiceSelectionNavigationProtocol {
public:
    ARListCompositionalCollectionViewController(
        ARViewModel arViewModel, std::weak_ptr<ARListCompositionalCollectionViewControllerDelegate> delegate);
    ~ARListCompositionalCollectionViewController() override;

    const ARViewModel& arViewModel() const { return m_viewModel; }
    const std::vector<RIRavaRodidirov::ARSet>& sets() const { return m_sets; }
    // Models whose thumbnail has arrived.
    std::size_t thumbnailCount() const { return m_thumbnails; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override { return "ARListCompositionalCollectionViewController"; }

    void select(const RIRavaRodidirov::ARModel& model);

    // The sheet's heights: the models' list, at least a few rows.
    UIKit::CGFloat nominalHeight() const override;
    UIKit::CGFloat minimumHeight() const override { return 200; }

private:
    class ViewerDelegate;
    void showSets();

    ARViewModel m_viewModel;
    std::weak_ptr<ARListCompositionalCollectionViewControllerDelegate> m_delegate;
    std::shared_ptr<ViewerDelegate> m_viewerDelegate;
    std::vector<RIRavaRodidirov::ARSet> m_sets;
    std::size_t m_thumbnails = 0;
    bool m_asked = false;
    std::shared_ptr<UIKit::UIStackView> m_list;
};

}  // namespace plexora
