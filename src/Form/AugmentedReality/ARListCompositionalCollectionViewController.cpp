#include "Form/AugmentedReality/ARListCompositionalCollectionViewController.h"

#include "Alert/MediaPermissions.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Form/AugmentedReality/ARListCollectionViewCell.h"
#include "Form/AugmentedReality/ARView/FormARColorConstants.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButtonItem.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationBar.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "PluginController/NavigationBarPopProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/StringUtils.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIImage.h"

#include <algorithm>

namespace plexora {

namespace rr = RIRavaRodidirov;

ARListCompositionalCollectionViewControllerDelegate::~ARListCompositionalCollectionViewControllerDelegate() =
    default;

// The viewer's requests go to the picker's delegate with the field the
// picker was opened for; nothing happens once that delegate has gone.
class ARListCompositionalCollectionViewController::ViewerDelegate final : public ARViewControllerDelegate {
public:
    explicit ViewerDelegate(ARListCompositionalCollectionViewController& library) : m_library(library) {}
    void arViewControllerDidSelectModel(ARViewController& viewer, const rr::ARModel& model,
                                        const std::vector<rr::ARTag>& annotation) override {
        auto owner = m_library.m_delegate.lock();
        if (!owner) return;
        const ARViewModel field = m_library.m_viewModel;
        std::weak_ptr<ARListCompositionalCollectionViewControllerDelegate> weakOwner = owner;
        auto library = m_library.self();
        // The viewer closes, then the sheet; the choice is told once both have.
        viewer.dismiss(true, [library, weakOwner, model, annotation, field] {
            auto sheet = library->draggableCallbackdelegate();
            UIKit::UIViewController& closing = sheet ? static_cast<UIKit::UIViewController&>(*sheet) : *library;
            closing.dismiss(
                true,
                Base::weakCallback(weakOwner, [model, annotation, field](
                                                  ARListCompositionalCollectionViewControllerDelegate& told) {
                    told.didSelect(model, annotation, field);
                }));
        });
    }
    void arViewControllerDownloadAssetForModel(ARViewController&, const rr::ARModel& model,
                                               DataCompletion completion) override {
        if (auto owner = m_library.m_delegate.lock())
            owner->downloadARAsset(model, m_library.m_viewModel, std::move(completion));
    }
    void arViewControllerDownloadMarkers(ARViewController&, MarkersCompletion completion) override {
        if (auto owner = m_library.m_delegate.lock()) owner->downloadARMarkers(m_library.m_viewModel, std::move(completion));
    }
    void arViewControllerDetailsForModel(ARViewController&, const rr::ARModel& model,
                                         DetailsCompletion completion) override {
        auto owner = m_library.m_delegate.lock();
        if (!owner) return;
        owner->downloadAnnotation(model, m_library.m_viewModel,
                                  [completion = std::move(completion), details = model.details](
                                      rr::Result<std::vector<rr::ARTag>> tags) {
                                      if (!completion) return;
                                      if (!tags) return completion(Base::makeUnexpected(tags.error()));
                                      completion(ARModelTagsAndDetails{tags.value(), details});
                                  });
    }

private:
    ARListCompositionalCollectionViewController& m_library;
};

// The collection's delegate: the sheet's scroll handling stays the adapter's;
// selection and section insets are the picker's.
class ARListCompositionalCollectionViewController::FlowDelegate final
    : public UIKit::UICollectionViewDelegateFlowLayout {
public:
    explicit FlowDelegate(ARListCompositionalCollectionViewController& library) : m_library(library) {}
    void didSelectItem(UIKit::UICollectionView& collectionView, const Foundation::IndexPath& indexPath) override {
        m_library.didSelectItem(collectionView, indexPath);
    }
    UIKit::UIEdgeInsets insetForSection(UIKit::UICollectionView&, UIKit::UICollectionViewFlowLayout&,
                                        long section) override {
        return m_library.insetForSection(section);
    }
    void scrollViewWillEndDragging(UIKit::UIScrollView& scrollView, UIKit::CGPoint velocity,
                                   UIKit::CGPoint& targetContentOffset) override {
        m_library.scrollViewWillEndDragging(scrollView, velocity, targetContentOffset);
    }

private:
    ARListCompositionalCollectionViewController& m_library;
};

namespace {
std::shared_ptr<ARListCollectionViewFlowLayout> makeLayout() {
    return std::make_shared<ARListCollectionViewFlowLayout>();
}

// Case- and accent-blind containment, as a person searching expects.
bool matches(const std::string& name, const std::string& text) {
    return Foundation::Strings::localizedStandardContains(Foundation::Strings::lowercased(name),
                                                          Foundation::Strings::lowercased(text));
}
}  // namespace

ARListCompositionalCollectionViewController::ARListCompositionalCollectionViewController(
    ARViewModel arViewModel, std::weak_ptr<ARListCompositionalCollectionViewControllerDelegate> delegate)
    : ChoiceSelectionCollectionAdapter(makeLayout()),
      m_viewModel(std::move(arViewModel)),
      m_delegate(std::move(delegate)),
      m_viewerDelegate(std::make_shared<ViewerDelegate>(*this)),
      m_flowDelegate(std::make_shared<FlowDelegate>(*this)) {
    m_filteredLibrary = library();
}

ARListCompositionalCollectionViewController::~ARListCompositionalCollectionViewController() = default;

std::shared_ptr<ARListCompositionalCollectionViewController> ARListCompositionalCollectionViewController::self() {
    return std::static_pointer_cast<ARListCompositionalCollectionViewController>(sharedController());
}

std::vector<rr::ARSet> ARListCompositionalCollectionViewController::library() const {
    // The field's own sets come first; saturated, they are all there is.
    const auto& saturation = m_viewModel.saturation;
    auto sets = saturation.sets;
    if (saturation.isSaturated) return sets;
    sets.insert(sets.end(), m_viewModel.arLibrary.begin(), m_viewModel.arLibrary.end());
    return sets;
}

bool ARListCompositionalCollectionViewController::isCollapsed(const rr::ARSet& set) const {
    const auto found = m_collapsedInfo.find(set.id);
    return found != m_collapsedInfo.end() && found->second;
}

ARThumbnailDownloadState* ARListCompositionalCollectionViewController::stateOf(const rr::ARModel& model) {
    for (auto& [known, state] : m_imageDownloadInfo)
        if (known == model) return &state;
    return nullptr;
}

std::optional<ARThumbnailDownloadState> ARListCompositionalCollectionViewController::thumbnailState(
    const rr::ARModel& model) const {
    for (const auto& [known, state] : m_imageDownloadInfo)
        if (known == model) return state;
    return std::nullopt;
}

UIKit::UISearchBar& ARListCompositionalCollectionViewController::searchBar() {
    if (!m_searchBar) {
        m_searchBar = UIKit::UIView::make<UIKit::UISearchBar>();
        m_searchBar->setDelegate(std::static_pointer_cast<UIKit::UISearchBarDelegate>(self()));
        m_searchBar->setPlaceholder(KQLocalizedString("ui.label.search"));
        updateFont(*m_searchBar);
    }
    return *m_searchBar;
}

void ARListCompositionalCollectionViewController::viewDidLoad() {
    auto& collection = *collectionView();
    collection.setDelegate(m_flowDelegate);
    collection.setDataSource(std::static_pointer_cast<UIKit::UICollectionViewDataSource>(self()));
    ChoiceSelectionCollectionAdapter::viewDidLoad();
    configureView();
    fetch();
}

std::optional<std::string> ARListCompositionalCollectionViewController::hint() const {
    auto owner = m_delegate.lock();
    if (!owner || owner->viewMode() == FormViewMode::regular) return std::nullopt;
    return m_viewModel.toolTip();
}

void ARListCompositionalCollectionViewController::viewDidAppear(bool animated) {
    ChoiceSelectionCollectionAdapter::viewDidAppear(animated);
    showHint();
    if (auto frame = choiceSelectionNavigationController())
        m_barTap.install(frame->navigationBar(),
                         Base::weakCallback<ARListCompositionalCollectionViewController>(
                             weakController(),
                             [](ARListCompositionalCollectionViewController& self) { self.showHint(); }));
}

void ARListCompositionalCollectionViewController::showHint() {
    if (const auto text = hint()) plexora::showPop(*this, text, 3.0);
}

void ARListCompositionalCollectionViewController::viewWillDisappear(bool animated) {
    ChoiceSelectionCollectionAdapter::viewWillDisappear(animated);
    if (m_viewModel.toolTip()) hidePop();
}

void ARListCompositionalCollectionViewController::configureView() {
    m_flowLayout = std::static_pointer_cast<ARListCollectionViewFlowLayout>(collectionView()->collectionViewLayout());
    m_flowLayout->horizontalSizeClass = traitCollection().horizontalSizeClass;
    const auto background = FormARColorConstants::arListBackgroundColor();
    view()->setBackgroundColor(background);
    collectionView()->setBackgroundColor(background);
    collectionView()->registerCell<ARListCollectionViewCell>("ARListCollectionViewCell");
    collectionView()->registerSupplementaryView(
        [](const std::string&) { return UIKit::UIView::make<ARListCollectionViewHeader>(); },
        UIKit::UICollectionElementKindSectionHeader, "ARListCollectionViewHeader");
}

void ARListCompositionalCollectionViewController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    ChoiceSelectionCollectionAdapter::traitCollectionDidChange(previous);
    if (!m_flowLayout) return;
    const auto now = traitCollection().horizontalSizeClass;
    const bool changed = m_flowLayout->horizontalSizeClass && *m_flowLayout->horizontalSizeClass != now;
    m_flowLayout->horizontalSizeClass = now;
    if (changed) m_flowLayout->invalidateLayout();
}

void ARListCompositionalCollectionViewController::viewWillTransition(
    UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    ChoiceSelectionCollectionAdapter::viewWillTransition(size, coordinator);
    collectionView()->reloadData();
}

void ARListCompositionalCollectionViewController::fetch() {
    auto owner = m_delegate.lock();
    if (!owner) return;
    if (m_viewModel.saturation.isSaturated) {
        m_filteredLibrary = m_viewModel.saturation.sets;
        return reloadData();
    }
    showContentLoader(std::nullopt, UIKit::UIColor::clear());
    std::weak_ptr<ARListCompositionalCollectionViewController> weak = self();
    owner->fetchARSets(m_viewModel,
                       Base::weakCallback(weak, [](ARListCompositionalCollectionViewController& me,
                                                   rr::Result<std::vector<rr::ARSet>> sets) {
                           me.hideContentLoader();
                           if (sets) {
                               me.m_viewModel.arLibrary = sets.value();
                               me.m_filteredLibrary = me.library();
                               return me.reloadData();
                           }
                           // Sets known before the fetch stay on screen.
                           if (!me.m_filteredLibrary.empty()) return me.hideContentMessage();
                           me.showContentMessage(
                               configuration(sets.error())
                                   .message.value_or(KQLocalizedString("commonerror.erroroccured")));
                       }));
}

void ARListCompositionalCollectionViewController::reloadData() {
    collectionView()->reloadData();
    configureBarButtons();
    configureNoContent();
    auto frame = choiceSelectionNavigationController();
    if (!frame) return;
    auto bar = std::static_pointer_cast<UIKit::UISearchBar>(searchBar().sharedView());
    if (frame->searchBar() != bar) frame->setSearchBar(bar);
}

void ARListCompositionalCollectionViewController::configureNoContent() {
    if (m_filteredLibrary.empty())
        showContentMessage(KQLocalizedString("ar.nomodelsfound"));
    else
        hideContentMessage();
}

void ARListCompositionalCollectionViewController::configureBarButtons() {
    if (!UIKit::UIDevice::isSystemVersionAtLeast(11, 3) || markerUrlStrings(library()).empty()) return;
    auto frame = choiceSelectionNavigationController();
    if (!frame) return;
    auto item = ChoiceSelectionBarButtonItem::make(
        templateImage(SharedAssets::icCardScanner),
        ChoiceSelectionBarButtonItem::action(self(), &ARListCompositionalCollectionViewController::scanTapped));
    frame->setRightBarButtonItem(item);
}

void ARListCompositionalCollectionViewController::scanTapped() {
    std::weak_ptr<ARListCompositionalCollectionViewController> weak = self();
    canOpenCamera(CaptureMediaType::video,
                  Base::weakCallback(weak,
                                     [](ARListCompositionalCollectionViewController& me, bool granted) {
                                         if (!granted || !UIKit::UIDevice::isSystemVersionAtLeast(11, 3))
                                             return;
                                         me.openViewer(me.library(), std::nullopt);
                                     }),
                  this);
}

void ARListCompositionalCollectionViewController::openViewer(std::vector<rr::ARSet> sets,
                                                             std::optional<rr::ARModel> model) {
    ARUserInfo info{{m_viewModel.fieldBase.linkName, m_viewModel}};
    auto viewer = UIKit::UIViewController::make<ARViewController>(std::move(sets), std::move(model), ARViewMode::write,
                                                                  m_viewModel.shouldAnnotate, m_viewerDelegate,
                                                                  std::weak_ptr<UIKit::UIView>{},
                                                                  std::weak_ptr<UIKit::UIViewController>{}, info);
    viewer->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
    present(viewer, true);
}

UIKit::UIEdgeInsets ARListCompositionalCollectionViewController::insetForSection(long section) const {
    const auto& constants = m_flowLayout ? m_flowLayout->arListLayoutConstants() : ARListLayoutConstants();
    if (section >= 0 && size_t(section) < m_filteredLibrary.size() && isCollapsed(m_filteredLibrary[size_t(section)]))
        return constants.collapsedInsets;
    return constants.insets;
}

long ARListCompositionalCollectionViewController::numberOfSections(UIKit::UICollectionView&) {
    return long(m_filteredLibrary.size());
}

long ARListCompositionalCollectionViewController::numberOfItems(UIKit::UICollectionView&, long section) {
    if (section < 0 || size_t(section) >= m_filteredLibrary.size()) return 0;
    const auto& set = m_filteredLibrary[size_t(section)];
    return isCollapsed(set) ? 0 : long(set.models.size());
}

std::shared_ptr<UIKit::UICollectionViewCell> ARListCompositionalCollectionViewController::cellForItem(
    UIKit::UICollectionView& collectionView, const Foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<ARListCollectionViewCell>(
        collectionView.dequeueReusableCell("ARListCollectionViewCell", indexPath));
    const auto& model = m_filteredLibrary[size_t(indexPath.section)].models[size_t(indexPath.row)];
    std::optional<Foundation::Data> data;
    if (auto* state = stateOf(model); state && state->kind == ARThumbnailDownloadState::Kind::downloaded)
        data = state->data;
    cell->reload(model, data);
    downloadThumbnail(model);
    return cell;
}

std::shared_ptr<UIKit::UICollectionReusableView> ARListCompositionalCollectionViewController::viewForSupplementaryElement(
    UIKit::UICollectionView& collectionView, const std::string& kind, const Foundation::IndexPath& indexPath) {
    if (kind != UIKit::UICollectionElementKindSectionHeader) return UIKit::UIView::make<UIKit::UICollectionReusableView>();
    auto header = std::dynamic_pointer_cast<ARListCollectionViewHeader>(
        collectionView.dequeueReusableSupplementaryView(kind, "ARListCollectionViewHeader", indexPath));
    const auto& set = m_filteredLibrary[size_t(indexPath.section)];
    header->reload(set, std::static_pointer_cast<ARListCollectionViewHeaderDelegate>(self()), isCollapsed(set),
                   indexPath.section == 0);
    return header;
}

void ARListCompositionalCollectionViewController::downloadThumbnail(const rr::ARModel& model) {
    // Each model is asked for once, whatever the answer.
    if (stateOf(model)) return;
    m_imageDownloadInfo.emplace_back(model, ARThumbnailDownloadState{});
    auto owner = m_delegate.lock();
    if (!owner) return;
    std::weak_ptr<ARListCompositionalCollectionViewController> weak = self();
    owner->downloadThumbnail(
        model, m_viewModel,
        Base::weakCallback(weak, [weak, model](ARListCompositionalCollectionViewController& me,
                                               rr::Result<Foundation::Data> data) {
            auto* state = me.stateOf(model);
            if (!state) return;
            if (!data) {
                state->kind = ARThumbnailDownloadState::Kind::downloadfailed;
                return;
            }
            *state = {ARThumbnailDownloadState::Kind::downloaded, data.value()};
            // Reloaded on the next turn: an answer given while a tile is being
            // made must not reload the collection under it.
            Dispatch::DispatchQueue::main().async(
                Base::weakCallback(weak, [model](ARListCompositionalCollectionViewController& again) {
                    // Every tile of a model with that identifier shows it.
                    std::vector<Foundation::IndexPath> tiles;
                    for (size_t section = 0; section < again.m_filteredLibrary.size(); ++section) {
                        const auto& set = again.m_filteredLibrary[section];
                        if (again.isCollapsed(set)) continue;
                        for (size_t item = 0; item < set.models.size(); ++item)
                            if (set.models[item].id == model.id)
                                tiles.push_back(Foundation::IndexPath::forItem(long(item), long(section)));
                    }
                    if (!tiles.empty()) again.collectionView()->reloadItems(tiles);
                }));
        }));
}

void ARListCompositionalCollectionViewController::didSelectItem(UIKit::UICollectionView&,
                                                                const Foundation::IndexPath& indexPath) {
    const auto model = m_filteredLibrary[size_t(indexPath.section)].models[size_t(indexPath.row)];
    if (UIKit::UIDevice::isSystemVersionAtLeast(11, 3)) return openViewer({}, model);
    // No viewer on this system: the model is chosen as it is.
    std::weak_ptr<ARListCompositionalCollectionViewControllerDelegate> weakOwner = m_delegate;
    const ARViewModel field = m_viewModel;
    auto sheet = draggableCallbackdelegate();
    UIKit::UIViewController& closing = sheet ? static_cast<UIKit::UIViewController&>(*sheet) : *this;
    closing.dismiss(
        true, Base::weakCallback(weakOwner,
                                 [model, field](ARListCompositionalCollectionViewControllerDelegate& owner) {
                                     owner.showARLimitationBanner();
                                     owner.didSelect(model, {}, field);
                                 }));
}

void ARListCompositionalCollectionViewController::searchBarTextDidChange(UIKit::UISearchBar&,
                                                                         const std::string& searchText) {
    m_filteredLibrary.clear();
    const auto all = library();
    if (searchText.empty()) {
        m_filteredLibrary = all;
    } else {
        for (const auto& set : all) {
            if (matches(set.name, searchText)) {
                m_filteredLibrary.push_back(set);
                continue;
            }
            std::vector<rr::ARModel> found;
            for (const auto& model : set.models)
                if (matches(model.name, searchText)) found.push_back(model);
            if (!found.empty()) m_filteredLibrary.push_back(rr::ARSet{set.name, std::move(found), set.id, set.type});
        }
    }
    configureNoContent();
    collectionView()->reloadData();
}

void ARListCompositionalCollectionViewController::searchBarSearchButtonClicked(UIKit::UISearchBar& bar) {
    bar.resignFirstResponder();
}

void ARListCompositionalCollectionViewController::searchBarCancelButtonClicked(UIKit::UISearchBar& bar) {
    bar.setText("");
    bar.resignFirstResponder();
}

std::optional<long> ARListCompositionalCollectionViewController::sectionOf(const rr::ARSet& arSet) const {
    for (size_t i = 0; i < m_filteredLibrary.size(); ++i)
        if (m_filteredLibrary[i].id == arSet.id) return long(i);
    return std::nullopt;
}

void ARListCompositionalCollectionViewController::expand(const rr::ARSet& arSet) {
    m_collapsedInfo[arSet.id] = false;
    const auto section = sectionOf(arSet);
    if (!section) return;
    std::vector<Foundation::IndexPath> items;
    for (size_t i = 0; i < m_filteredLibrary[size_t(*section)].models.size(); ++i)
        items.push_back(Foundation::IndexPath::forItem(long(i), *section));
    collectionView()->insertItems(items);
}

void ARListCompositionalCollectionViewController::collapse(const rr::ARSet& arSet) {
    m_collapsedInfo[arSet.id] = true;
    const auto section = sectionOf(arSet);
    if (!section) return;
    std::vector<Foundation::IndexPath> items;
    const long shown = collectionView()->numberOfItems(*section);
    for (long i = 0; i < shown; ++i) items.push_back(Foundation::IndexPath::forItem(i, *section));
    collectionView()->deleteItems(items);
}

}  // namespace plexora
