#include "Form/LiveForm/ChildScreens/LookUpChoiceSelection/LookUpChoiceSelectionViewController.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionBarButtonItem.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationButton.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/View/ChoiceSelectionCell.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/FieldType.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Foundation/Bundle.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <algorithm>

namespace plexora {

namespace {

constexpr UIKit::CGFloat kLookupRowHeight = 50;

UIKit::UIColor searchBlue() {
    return ColorConstants::systemBlue().value_or(UIKit::UIColor::systemBlue());
}

std::shared_ptr<UIKit::UIView> spacer() {
    auto view = UIKit::UIView::make(UIKit::CGRect{});
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    activateConstraints({sizeEqualToConstant(*view, {10, 1})});
    return view;
}

}  // namespace

LookUpChoiceSelectionViewController::LookUpChoiceSelectionViewController()
    : ChoiceSelectionTableAdapter(UIKit::UITableViewStyle::plain) {}

LookUpChoiceSelectionViewController::~LookUpChoiceSelectionViewController() = default;

void LookUpChoiceSelectionViewController::viewDidLoad() {
    ChoiceSelectionTableAdapter::viewDidLoad();
    auto& table = tableView();
    table.setSeparatorStyle(UIKit::UITableViewCellSeparatorStyle::none);
    table.setEstimatedRowHeight(kLookupRowHeight);
    table.setRowHeight(UIKit::UITableView::automaticDimension);
    // Under a multiple selection's rows, room for the floating button, which
    // stands over it rather than over the last row.
    const bool multiple =
        m_presenter && !RIRavaRodidirov::isSingleSelectField(m_presenter->choiceViewModel().fieldType());
    table.setTableFooterView(UIKit::UIView::make(
        UIKit::CGRect{0, 0, 0, multiple ? ChoiceSelectionNavigationButton::oneLineHeight() : 0}));
    table.registerCell<DefaultChoiceSelectionCell>(reuseIdentifier());
    table.registerCell<UIKit::UITableViewCell>(loaderIdentifier);
    m_message.install(table, kLookupRowHeight);
    auto self = sharedAs<LookUpChoiceSelectionViewController>();
    // Several display fields are searched by criteria from a button, not the bar.
    if (m_presenter && m_presenter->choiceViewModel().displayFields.size() >= 2) {
        m_searchButton = ChoiceSelectionBarButtonItem::make(
            templateImage(SharedAssets::icFooterSearch),
            ChoiceSelectionBarButtonItem::action(self, &LookUpChoiceSelectionViewController::searchTapped));
        if (auto frame = choiceSelectionNavigationController()) frame->setRightBarButtonItem(m_searchButton);
        reloadSearchBarButton();
    }
    setFloatingButtonTarget(
        ChoiceButtonTarget::make(self, &LookUpChoiceSelectionViewController::floatingButtonTapped));
    if (m_presenter && m_presenter->choiceViewModel().allowNewEntries) {
        setFooterButtonTarget(
            ChoiceButtonTarget::make(self, &LookUpChoiceSelectionViewController::addNewEntryTapped));
        setFooterButtonText(m_presenter->choiceViewModel().allowNewEntriesText);
        setShowsFooterButton(true);
    }
    if (m_presenter) m_presenter->viewDidLoad();
    configureViewForLookupSearchType();
}

// --- The search bar's look ---------------------------------------------------------------------

const std::shared_ptr<UIKit::UIImageView>& LookUpChoiceSelectionViewController::searchIconImageView() {
    if (!m_searchIconImageView) {
        m_searchIconImageView =
            UIKit::UIView::make<UIKit::UIImageView>(templateImage(SharedAssets::advanceLookupSearch));
        m_searchIconImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_searchIconImageView->setTintColor(searchBlue());
    }
    return m_searchIconImageView;
}

const std::shared_ptr<UIKit::UIView>& LookUpChoiceSelectionViewController::verticalSeperatorView() {
    if (!m_verticalSeperatorView) {
        m_verticalSeperatorView = UIKit::UIView::make(UIKit::CGRect{});
        m_verticalSeperatorView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_verticalSeperatorView->setBackgroundColor(UIKit::UIColor(145 / 255.0, 145 / 255.0, 146 / 255.0, 1));
    }
    return m_verticalSeperatorView;
}

void LookUpChoiceSelectionViewController::configureViewForLookupSearchType() {
    if (!m_presenter) {
        m_lookupSearchType = SearchType::NormalOnly;
        RIRavaRodidirov::printOnDebug("Normal Search need not do anything");
        return;
    }
    m_lookupSearchType = m_presenter->searchType();
    switch (m_lookupSearchType) {
        case SearchType::AdvancedOnly:
            configureSearchViewForAdvancedOnlyLookupSearch();
            break;
        case SearchType::NormalOnly:
            RIRavaRodidirov::printOnDebug("Normal Search need not do anything");
            break;
        case SearchType::Combined:
            configureVerticalContainerView(SearchType::Combined);
            addVerticalContainerViewToSearchBarLeftView();
            break;
    }
}

// Criteria are never typed: the field shows how many stand, in blue.
void LookUpChoiceSelectionViewController::configureSearchViewForAdvancedOnlyLookupSearch() {
    configureSearchBarRightView();
    configureVerticalContainerView(SearchType::AdvancedOnly);
    addVerticalContainerViewToSearchBarLeftView();
    const auto& model = m_presenter ? m_presenter->searchModel() : std::nullopt;
    const auto count = model ? model->searchCriteria().size() : 0;
    if (count == 0) return;
    UIKit::NSMutableAttributedString text(std::to_string(count) + " criteria applied ");
    text.addAttribute(UIKit::NSAttributedStringKey::foregroundColor, searchBlue(), text.fullRange());
    searchBar()->searchTextField().setAttributedText(text);
}

void LookUpChoiceSelectionViewController::resetSearchTypeFromAdvancedToCombined() {
    if (!m_presenter || m_presenter->searchType() != SearchType::Combined ||
        m_lookupSearchType != SearchType::AdvancedOnly)
        return;
    m_lookupSearchType = SearchType::Combined;
    configureVerticalContainerView(SearchType::Combined);
    addVerticalContainerViewToSearchBarLeftView();
}

void LookUpChoiceSelectionViewController::configureVerticalContainerView(SearchType type) {
    using UIKit::NSLayoutConstraint;
    auto container = UIKit::UIView::make<UIKit::UIImageView>();
    const auto& icon = searchIconImageView();
    icon->removeFromSuperview();
    if (type == SearchType::AdvancedOnly) {
        icon->setImage(templateImage(SharedAssets::icReportIpadSearch));
        container->addSubview(icon);
        activateConstraints({edgesEqual(*icon, *container)});
    } else {
        icon->setImage(templateImage(SharedAssets::advanceLookupSearch));
        auto wrapper = UIKit::UIView::make(UIKit::CGRect{});
        wrapper->setTranslatesAutoresizingMaskIntoConstraints(false);
        container->addSubview(wrapper);
        const auto& separator = verticalSeperatorView();
        separator->removeFromSuperview();
        auto before = spacer();
        auto after = spacer();
        for (const std::shared_ptr<UIKit::UIView>& piece :
             {std::shared_ptr<UIKit::UIView>(icon), before, separator, after})
            wrapper->addSubview(piece);
        activateConstraints({
            edgesEqual(*wrapper, *container),
            {icon->leadingAnchor().constraintEqualTo(wrapper->leadingAnchor(), 2),
             icon->centerYAnchor().constraintEqualTo(wrapper->centerYAnchor()),
             before->leadingAnchor().constraintEqualTo(icon->trailingAnchor()),
             before->centerYAnchor().constraintEqualTo(icon->centerYAnchor()),
             separator->leadingAnchor().constraintEqualTo(before->trailingAnchor()),
             separator->centerYAnchor().constraintEqualTo(before->centerYAnchor())},
            sizeEqualToConstant(*separator, {1, 23}),
            {after->leadingAnchor().constraintEqualTo(separator->trailingAnchor()),
             after->centerYAnchor().constraintEqualTo(separator->centerYAnchor()),
             after->trailingAnchor().constraintEqualTo(wrapper->trailingAnchor())},
        });
    }
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    container->addGestureRecognizer(std::make_shared<UIKit::UITapGestureRecognizer>(
        Base::weakCallback<LookUpChoiceSelectionViewController>(
            weak, [](LookUpChoiceSelectionViewController& self, UIKit::UIGestureRecognizer&) {
                self.showDisplayFieldsView();
            })));
    container->setUserInteractionEnabled(true);
    // The field takes its left view at the size its pieces need: as wide as
    // they are side by side, as high as the tallest.
    auto size = container->systemLayoutSizeFitting(UIKit::UILayoutFittingCompressedSize);
    size.height = std::max({size.height, icon->intrinsicContentSize().height,
                            type == SearchType::Combined ? UIKit::CGFloat(23) : UIKit::CGFloat(0)});
    container->setFrame({{0, 0}, size});
    m_verticalSeperatorContainer = std::move(container);
}

void LookUpChoiceSelectionViewController::addVerticalContainerViewToSearchBarLeftView() {
    auto& field = searchBar()->searchTextField();
    field.setLeftView(m_verticalSeperatorContainer);
    field.setLeftViewMode(UIKit::UITextFieldViewMode::always);
}

void LookUpChoiceSelectionViewController::showDisplayFieldsView() {
    if (const auto& bar = m_searchBar.existing(); bar && bar->searchTextField().isFirstResponder())
        bar->endEditing(true);
    if (m_presenter) m_presenter->presentAdvanceLookupSearch(false);
}

// While text is typed the criteria icon is greyed and takes no taps.
void LookUpChoiceSelectionViewController::changeSearchBarLeftViewTintColor(const std::string& searchText) {
    if (!m_presenter || m_presenter->searchType() != SearchType::Combined) return;
    const bool typed = !searchText.empty();
    if (m_verticalSeperatorContainer) m_verticalSeperatorContainer->setUserInteractionEnabled(!typed);
    searchIconImageView()->setTintColor(
        typed ? namedColor("advanced_lookup_searchicon_clr", UIKit::UIColor(0, 0, 0, 0.4)) : searchBlue());
}

// The results-list button offers the criteria screen until criteria stand.
void LookUpChoiceSelectionViewController::configureSearchBarRightView() {
    if (m_lookupSearchType != SearchType::AdvancedOnly || !m_presenter) return;
    const auto& model = m_presenter->searchModel();
    const auto& bar = searchBar();
    if (!model || model->searchCriteria().empty()) {
        bar->setShowsSearchResultsButton(true);
        bar->setImage(UIKit::UIImage::named(rawValue(SharedAssets::icArrowDown), Foundation::Bundle::main()),
                      UIKit::UISearchBarIcon::resultsList);
    } else {
        bar->setShowsSearchResultsButton(false);
        bar->setImage(nullptr, UIKit::UISearchBarIcon::resultsList);
    }
}

void LookUpChoiceSelectionViewController::addNewEntryTapped() {
    if (m_presenter) m_presenter->addNewEntry();
}

void LookUpChoiceSelectionViewController::searchTapped() {
    if (m_presenter) m_presenter->openSearch();
}

void LookUpChoiceSelectionViewController::reloadSearchBarButton() {
    if (!m_searchButton) return;
    m_searchButton->setBadge("");
    if (const auto count = m_presenter ? m_presenter->searchBadgeValue() : 0)
        m_searchButton->setBadge(std::to_string(count));
}

void LookUpChoiceSelectionViewController::showActionLoader(const std::optional<std::string>& message) {
    ActionLoadingProtocol::showActionLoader(message);
}

void LookUpChoiceSelectionViewController::hideActionLoader(bool animated) {
    ActionLoadingProtocol::hideActionLoader(animated);
}

void LookUpChoiceSelectionViewController::criteriaApplied(
    const RIRavaRodidirov::IntegrationSearchCriteriaList& searchCriterias) {
    reloadSearchBarButton();
    if (searchCriterias.empty()) return;
    m_lookupSearchType = SearchType::AdvancedOnly;
    configureSearchViewForAdvancedOnlyLookupSearch();
}

void LookUpChoiceSelectionViewController::clearCriteriaInSearchBar() {
    searchBar()->setText("");
    resetSearchTypeFromAdvancedToCombined();
}

void LookUpChoiceSelectionViewController::viewDidAppear(bool animated) {
    ChoiceSelectionTableAdapter::viewDidAppear(animated);
    if (m_presenter) m_presenter->viewDidAppear();
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    m_toolTip.installTap(*this, Base::weakCallback<LookUpChoiceSelectionViewController>(
                                    weak, [](LookUpChoiceSelectionViewController& self) {
                                        if (PickerToolTip::isShowing())
                                            PickerToolTip::hide();
                                        else if (self.m_presenter)
                                            self.m_presenter->showToolTip();
                                    }));
}

void LookUpChoiceSelectionViewController::viewWillDisappear(bool animated) {
    ChoiceSelectionTableAdapter::viewWillDisappear(animated);
    if (m_presenter) m_presenter->viewWillDisappear();
}

void LookUpChoiceSelectionViewController::showPop(const std::string& text, double) {
    // The presenter has checked the form's mode.
    PickerToolTip::show(*this, text, true);
}

void LookUpChoiceSelectionViewController::hidePop() {
    PickerToolTip::hide();
}

const std::string& LookUpChoiceSelectionViewController::reuseIdentifier() const {
    return choiceRowReuseIdentifier(m_presenter ? m_presenter->choiceViewModel().fieldType()
                                                : RIRavaRodidirov::FieldType{});
}

void LookUpChoiceSelectionViewController::floatingButtonTapped() {
    if (m_presenter) m_presenter->floatingButtonSelected();
}

// --- Table -------------------------------------------------------------------------------------

long LookUpChoiceSelectionViewController::numberOfRows(UIKit::UITableView&, long) {
    return m_presenter ? m_presenter->numberOfRows() : 0;
}

std::shared_ptr<UIKit::UITableViewCell> LookUpChoiceSelectionViewController::cellForRow(
    UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) {
    const auto choice = m_presenter ? m_presenter->viewModelForRow(indexPath.row) : std::nullopt;
    if (!choice) {
        auto cell = tableView.dequeueReusableCell(loaderIdentifier, indexPath);
        cell->setAccessibilityIdentifier(loaderIdentifier);
        cell->textLabel()->setText("");
        auto spinner = std::dynamic_pointer_cast<UIKit::UIActivityIndicatorView>(cell->accessoryView());
        if (!spinner) {
            spinner = UIKit::UIView::make<UIKit::UIActivityIndicatorView>();
            cell->setAccessoryView(spinner);
        }
        spinner->startAnimating();
        return cell;
    }
    auto cell = tableView.dequeueReusableCell(reuseIdentifier(), indexPath);
    if (auto* row = dynamic_cast<ChoiceSelectionCell*>(cell.get()))
        showChoiceRow(*row, *choice, m_presenter->searchString(), m_presenter->isSelectionResultsMode(),
                      m_presenter->choiceViewModel().fieldType());
    return cell;
}

void LookUpChoiceSelectionViewController::willDisplayCell(UIKit::UITableView&, UIKit::UITableViewCell&,
                                                          const UIKit::IndexPath& indexPath) {
    if (m_presenter && !m_presenter->viewModelForRow(indexPath.row)) m_presenter->loadMore();
}

void LookUpChoiceSelectionViewController::didEndDisplayingCell(UIKit::UITableView&,
                                                               UIKit::UITableViewCell& cell,
                                                               const UIKit::IndexPath&) {
    if (m_presenter && !m_reloading && cell.reuseIdentifier() == loaderIdentifier)
        m_presenter->loadingRowLeftView();
}

void LookUpChoiceSelectionViewController::didSelectRow(UIKit::UITableView&,
                                                       const UIKit::IndexPath& indexPath) {
    if (m_presenter) m_presenter->didSelectChoice(indexPath.row);
}

bool LookUpChoiceSelectionViewController::searchBarShouldBeginEditing(UIKit::UISearchBar&) {
    const bool advanced = m_lookupSearchType == SearchType::AdvancedOnly;
    if (advanced && m_shouldShowCriteriaScreen && m_presenter) m_presenter->presentAdvanceLookupSearch(false);
    m_shouldShowCriteriaScreen = true;
    return !advanced;
}

void LookUpChoiceSelectionViewController::searchBarTextDidChange(UIKit::UISearchBar& searchBar,
                                                                 const std::string& searchText) {
    m_shouldShowCriteriaScreen = searchBar.searchTextField().isFirstResponder();
    changeSearchBarLeftViewTintColor(searchText);
    if (m_lookupSearchType == SearchType::AdvancedOnly && searchText.empty()) {
        resetSearchTypeFromAdvancedToCombined();
        if (m_presenter) m_presenter->clearSearchCriteria();
        configureSearchBarRightView();
        return;
    }
    if (m_presenter) m_presenter->updateSearchResults(searchText);
}

void LookUpChoiceSelectionViewController::searchBarSearchButtonClicked(UIKit::UISearchBar& searchBar) {
    searchBar.resignFirstResponder();
}

void LookUpChoiceSelectionViewController::searchBarCancelButtonClicked(UIKit::UISearchBar& searchBar) {
    searchBar.setText(std::nullopt);
    searchBar.resignFirstResponder();
}

// --- The presenter's requests ------------------------------------------------------------------

void LookUpChoiceSelectionViewController::reloadData() {
    if (!isViewLoaded()) return;
    m_reloading = true;
    tableView().reloadData();
    m_reloading = false;
    if (auto sheet = draggableCallbackdelegate()) sheet->reloadData();
}

void LookUpChoiceSelectionViewController::installSearchBar() {
    m_searchBar.install(*this);
}

void LookUpChoiceSelectionViewController::unInstallSearchBar() {
    m_searchBar.unInstall(*this);
}

void LookUpChoiceSelectionViewController::showContentMessage(const std::string& message) {
    m_message.show(message);
}

void LookUpChoiceSelectionViewController::showContentFailure(const std::string& message) {
    m_message.showFailure(message, [weak = weak_from_this()] {
        auto self = std::dynamic_pointer_cast<LookUpChoiceSelectionViewController>(weak.lock());
        if (self && self->m_presenter) self->m_presenter->retryFailedLoad();
    });
}

void LookUpChoiceSelectionViewController::hideContentMessage() {
    m_message.hide();
}

void LookUpChoiceSelectionViewController::showContentLoader() {
    m_showsContentLoader = true;
    showContentMessage(KQLocalizedString("ui.label.loading"));
}

void LookUpChoiceSelectionViewController::hideContentLoader() {
    if (!m_showsContentLoader) return;
    m_showsContentLoader = false;
    hideContentMessage();
}

void LookUpChoiceSelectionViewController::activateSearch() {
    if (const auto& bar = m_searchBar.existing()) bar->setUserInteractionEnabled(true);
}

void LookUpChoiceSelectionViewController::deactivateSearch() {
    if (const auto& bar = m_searchBar.existing()) bar->setUserInteractionEnabled(false);
}

void LookUpChoiceSelectionViewController::dismiss(std::function<void()> completion) {
    dismissPickerSheet(*this, std::move(completion));
}

void LookUpChoiceSelectionViewController::setFloatingButton(bool shows, const std::string& text) {
    setFloatingButtonText(text);
    setShowsFloatingButton(shows);
}

}  // namespace plexora
