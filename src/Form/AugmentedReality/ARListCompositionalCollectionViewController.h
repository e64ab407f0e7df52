#pragma once
// The AR model library of a field: one collapsible section of model tiles
// per set, searched from the sheet's bar, with a scan button when the
// library has marker images. A tile opens the AR viewer on its model, scan
// opens it on the whole library; the viewer's requests and the final choice
// go to the delegate, which fetches everything. Each model's thumbnail is
// asked for once; before 11.3 a tile chooses its model at once.

#include "Form/AugmentedReality/ARListCollectionViewFlowLayout.h"
#include "Form/AugmentedReality/ARView/ARViewController.h"
#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionCollectionAdapter.h"
#include "Form/LiveForm/ViewModel/ARViewModel.h"
#include "PluginController/NavigationBarPopProtocol.h"
#include "PluginController/Views/ContentLabelProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"

#include "Foundation/Data.h"
#include "UIKit/Forward.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UISearchBar.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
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

// A thumbnail asked for: on its way, arrived with its bytes, or failed.
struct ARThumbnailDownloadState {
    enum class Kind { downloaded, downloading, downloadfailed };
    Kind kind = Kind::downloading;
    Foundation::Data data;
    bool operator==(const ARThumbnailDownloadState&) const = default;
};

class ARListCompositionalCollectionViewController final
    : public ChoiceSelectionCollectionAdapter,
      public UIKit::UICollectionViewDataSource,
      public ARListCollectionViewHeaderDelegate,
      public UIKit::UISearchBarDelegate,
      public ContentLoading<ARListCompositionalCollectionViewController>,
      public ContentLabel<ARListCompositionalCollectionViewController> {
public:
    ARListCompositionalCollectionViewController(
        ARViewModel arViewModel, std::weak_ptr<ARListCompositionalCollectionViewControllerDelegate> delegate);
    ~ARListCompositionalCollectionViewController() override;

    const ARViewModel& arViewModel() const { return m_viewModel; }
    // The library: the field's sets as last fetched (or as the field came).
    std::vector<RIRavaRodidirov::ARSet> library() const;
    const std::vector<RIRavaRodidirov::ARSet>& filteredLibrary() const { return m_filteredLibrary; }
    bool isCollapsed(const RIRavaRodidirov::ARSet& set) const;
    // None for a model never asked for.
    std::optional<ARThumbnailDownloadState> thumbnailState(const RIRavaRodidirov::ARModel& model) const;
    UIKit::UISearchBar& searchBar();
    ARListCollectionViewFlowLayout& flowLayout() { return *m_flowLayout; }

    void viewDidLoad() override;
    // A tool-tip description shows under the sheet's bar for three seconds
    // (compact forms only); a tap on the bar hides it or shows it again.
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewWillTransition(UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    std::string className() const override { return "ARListCompositionalCollectionViewController"; }

    void reloadData();
    void scanTapped();

    // The collection's data.
    long numberOfSections(UIKit::UICollectionView& collectionView) override;
    long numberOfItems(UIKit::UICollectionView& collectionView, long section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItem(UIKit::UICollectionView& collectionView,
                                                             const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UICollectionReusableView> viewForSupplementaryElement(
        UIKit::UICollectionView& collectionView, const std::string& kind,
        const Foundation::IndexPath& indexPath) override;
    void didSelectItem(UIKit::UICollectionView& collectionView, const Foundation::IndexPath& indexPath) override;
    UIKit::UIEdgeInsets insetForSection(long section) const;

    // The search bar's.
    void searchBarTextDidChange(UIKit::UISearchBar& searchBar, const std::string& searchText) override;
    void searchBarSearchButtonClicked(UIKit::UISearchBar& searchBar) override;
    void searchBarCancelButtonClicked(UIKit::UISearchBar& searchBar) override;

    // The section headers'.
    void expand(const RIRavaRodidirov::ARSet& arSet) override;
    void collapse(const RIRavaRodidirov::ARSet& arSet) override;

private:
    class ViewerDelegate;
    class FlowDelegate;
    void configureView();
    void fetch();
    void configureNoContent();
    void configureBarButtons();
    // The field's tool-tip text for a compact form; none otherwise.
    std::optional<std::string> hint() const;
    void showHint();
    void downloadThumbnail(const RIRavaRodidirov::ARModel& model);
    void openViewer(std::vector<RIRavaRodidirov::ARSet> sets, std::optional<RIRavaRodidirov::ARModel> model);
    std::optional<long> sectionOf(const RIRavaRodidirov::ARSet& arSet) const;
    ARThumbnailDownloadState* stateOf(const RIRavaRodidirov::ARModel& model);
    std::shared_ptr<ARListCompositionalCollectionViewController> self();

    ARViewModel m_viewModel;
    std::vector<RIRavaRodidirov::ARSet> m_filteredLibrary;
    std::map<std::string, bool> m_collapsedInfo;
    std::weak_ptr<ARListCompositionalCollectionViewControllerDelegate> m_delegate;
    std::shared_ptr<ARListCollectionViewFlowLayout> m_flowLayout;
    std::vector<std::pair<RIRavaRodidirov::ARModel, ARThumbnailDownloadState>> m_imageDownloadInfo;
    std::shared_ptr<UIKit::UISearchBar> m_searchBar;
    std::shared_ptr<ViewerDelegate> m_viewerDelegate;
    std::shared_ptr<FlowDelegate> m_flowDelegate;
    NavigationBarPopTap m_barTap;
};

}  // namespace plexora
