/*
 * Runs the map's place search panel: a search bar above either a my-location button with the
 * recent picks or a table of results. An edit in the field schedules a delayed search, which goes
 * out through the presenter and comes back as showSearchItems or showSearchError; both fill the
 * same table. A tapped result is sent to the map screen and, separately, merged into the stored
 * recents, which the recents table then reads again. The parts must be built before they are
 * touched, so the getters and mode switches call configureViews first. Callbacks that run later
 * hold the panel weakly.
 */
#include "MapsSearch/MapSearchView.h"

#include "Constants/MapsColorConstants.h"
#include "Constants/SharedAssets.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "MapsSearch/MapRecentSearchTableView.h"
#include "MapsSearch/MapSearchDBHelper.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/StringUtils.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

using namespace UIKit;
using RIRavaRodidirov::Reports::LocationInfo;

namespace {

// Gives the panel's cards one look: corners rounded by 8 points and a faint shadow falling 2
// points down. The colour is the caller's and may be none.
void mapSearchShadow(CALayer& layer, const std::optional<UIColor>& colour) {
    layer.setShadowColor(colour);
    layer.setShadowOffset({0, 2});
    layer.setShadowOpacity(0.1f);
    layer.setShadowRadius(2);
    layer.setCornerRadius(8);
}

// Turns off the constraints UIKit would derive from the part's frame, which would clash with the
// ones activated below. The part comes back with its own type, so a make call can be wrapped in
// place.
template <typename T>
std::shared_ptr<T> mapSearchPart(std::shared_ptr<T> view) {
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

}  // namespace

// Builds no parts: they are given a shared pointer to the panel, which cannot be had inside its
// constructor.
MapSearchView::MapSearchView(std::shared_ptr<MapSearchPresenterProtocol> presenter)
    : m_presenter(std::move(presenter)) {}

MapSearchView::~MapSearchView() = default;

// --- Parts ------------------------------------------------------------------------------

const std::shared_ptr<UITextField>& MapSearchView::searchTextField() {
    // Building on demand, here and in the getters below, means a caller gets a real part even
    // before the panel has reached a window.
    configureViews();
    return m_searchTextField;
}

const std::shared_ptr<TintButton>& MapSearchView::cancelButton() {
    configureViews();
    return m_cancelButton;
}

const std::shared_ptr<TintButton>& MapSearchView::myLocationButton() {
    configureViews();
    return m_myLocationButton;
}

const std::shared_ptr<UITableView>& MapSearchView::searchLocationTableView() {
    configureViews();
    return m_searchLocationTableView;
}

const std::shared_ptr<MapRecentSearchTableView>& MapSearchView::recentLocationTableView() {
    configureViews();
    return m_recentLocationTableView;
}

const std::shared_ptr<UILabel>& MapSearchView::recentSearchesLabel() {
    configureViews();
    return m_recentSearchesLabel;
}

// Catches a panel that nobody configured by hand; for one already built the call returns at once.
void MapSearchView::didMoveToWindow() {
    UIView::didMoveToWindow();
    configureViews();
}

void MapSearchView::configureViews() {
    // Built at first use: its parts name the panel as their delegate.
    if (m_built) return;
    // Set before the parts are made, so that a getter reached during the building returns instead
    // of starting a second set.
    m_built = true;
    setBackgroundColor(MapsColorConstants::searchViewBGColor());
    // The search parts come first because the recents heading is pinned under m_myLocationButton,
    // which is created here.
    addSearchTableViewSubViews();
    addRecentSearchTableViewSubViews();
    // Starts the first read of the recents, so the table must exist and know its delegate by now,
    // or dbDidFetch would not reach the panel.
    m_recentLocationTableView->configureRecentSearchView();
}

void MapSearchView::addSearchTableViewSubViews() {
    auto self = std::static_pointer_cast<MapSearchView>(sharedView());
    // The bar's text stays at 16 points, in a card of fixed height, while the button and the
    // heading below add preferredTextSize to theirs.
    const CGFloat barFont = 16;
    m_baseView = mapSearchPart(UIView::make());
    mapSearchShadow(m_baseView->layer(), MapsColorConstants::searchBaseViewShadowColor());
    m_baseView->setBackgroundColor(MapsColorConstants::searchBaseViewBGColor());

    m_searchIconView = mapSearchPart(UIView::make<UIImageView>(templateImage(SharedAssets::icMapSearch)));
    m_searchIconView->setTintColor(MapsColorConstants::searchIconColor());
    m_searchIconView->setContentMode(UIViewContentMode::center);
    m_searchIconView->setBackgroundColor(MapsColorConstants::searchBaseViewBGColor());
    m_searchIconView->setClipsToBounds(true);

    // Takes the same place as the search icon; showLoader and hideLoader show one and hide the
    // other.
    m_loader = mapSearchPart(UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::medium));
    m_loader->setHidden(true);

    m_searchTextField = mapSearchPart(UIView::make<UITextField>());
    m_searchTextField->setDelegate(self);
    m_searchTextField->setPlaceholder(KQLocalizedString("ui.label.search"));
    m_searchTextField->setBackgroundColor(MapsColorConstants::searchBaseViewBGColor());
    m_searchTextField->setClearButtonMode(UITextFieldViewMode::always);
    m_searchTextField->setFont(FontManager::shared().customFont(barFont, UIFontWeight::regular));
    m_searchTextField->setAccessibilityIdentifier("maps.search.field");

    m_separatorView = mapSearchPart(UIView::make());
    m_separatorView->setBackgroundColor(MapsColorConstants::searchBarSeparatorColor());

    m_cancelButton = mapSearchPart(UIView::make<TintButton>());
    m_cancelButton->setTitle(KQLocalizedString("ui.label.cancel"));
    m_cancelButton->setBackgroundColor(MapsColorConstants::searchBaseViewBGColor());
    m_cancelButton->titleLabel()->setFont(FontManager::shared().customFont(barFont, UIFontWeight::regular));
    m_cancelButton->addTarget(self, &MapSearchView::cancelClicked, UIControlEvents::touchUpInside);

    m_myLocationButton = mapSearchPart(UIView::make<TintButton>());
    m_myLocationButton->setImage(templateImage(SharedAssets::icMapMyLocation));
    m_myLocationButton->setTitle(KQLocalizedString("maps.label.mylocation"));
    m_myLocationButton->titleLabel()->setFont(
        FontManager::shared().customFont(15 + preferredTextSize(), UIFontWeight::regular));
    mapSearchShadow(m_myLocationButton->layer(), MapsColorConstants::myLocationBtnShadowColor());
    m_myLocationButton->setBackgroundColor(MapsColorConstants::myLocationBtnBGColor());
    const bool rightToLeft =
        effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    m_myLocationButton->setContentHorizontalAlignment(
        rightToLeft ? UIControlContentHorizontalAlignment::right : UIControlContentHorizontalAlignment::left);
    // The insets run top, left, bottom, right. Read left to right, the image moves in by 15 and
    // the title by 33, which adds 18 points of space between them; read right to left, the same
    // amounts apply from the right edge.
    m_myLocationButton->setImageEdgeInsets(rightToLeft ? UIEdgeInsets{0, 0, 0, 15}
                                                       : UIEdgeInsets{0, 15, 0, 0});
    m_myLocationButton->setTitleEdgeInsets(rightToLeft ? UIEdgeInsets{0, 0, 0, 33}
                                                       : UIEdgeInsets{0, 33, 0, 0});
    m_myLocationButton->addTarget(self, &MapSearchView::myLocationButtonTapped,
                                  UIControlEvents::touchUpInside);

    // The holder wraps the table so that one height constraint sizes both: the table's height is
    // tied to the holder's.
    m_searchLocationHolderView = mapSearchPart(UIView::make());
    mapSearchShadow(m_searchLocationHolderView->layer(), MapsColorConstants::searchLocationHolderShadow());
    m_searchLocationTableView = mapSearchPart(UIView::make<UITableView>(CGRect{}, UITableViewStyle::plain));
    m_searchLocationTableView->setDataSource(self);
    m_searchLocationTableView->setDelegate(self);
    m_searchLocationTableView->setEstimatedRowHeight(44);
    m_searchLocationTableView->setRowHeight(UITableView::automaticDimension);
    m_searchLocationTableView->setKeyboardDismissMode(UIScrollViewKeyboardDismissMode::onDrag);
    m_searchLocationTableView->setBackgroundColor(MapsColorConstants::searchLocationTableViewBG());
    mapSearchShadow(m_searchLocationTableView->layer(), MapsColorConstants::searchLocationTableViewShadow());
    m_searchLocationTableView->setAccessibilityIdentifier("maps.search.results");

    // The casts bring parts of different classes to one pointer type, which the braced list needs.
    for (const auto& part :
         {std::static_pointer_cast<UIView>(m_searchIconView), std::static_pointer_cast<UIView>(m_loader),
          std::static_pointer_cast<UIView>(m_searchTextField), m_separatorView,
          std::static_pointer_cast<UIView>(m_cancelButton)})
        m_baseView->addSubview(part);
    addSubview(m_baseView);
    addSubview(m_myLocationButton);
    m_searchLocationHolderView->addSubview(m_searchLocationTableView);
    addSubview(m_searchLocationHolderView);
    // Starts at one estimated row and is kept as a member, because the content size observer and
    // each answer change its constant.
    m_searchingTableViewHolderHeightConstraint =
        m_searchLocationHolderView->heightAnchor().constraintEqualToConstant(44);
    auto& card = *m_baseView;
    // From the top, the card takes 10 to 60 and the my-location button 65 to 119. The results
    // holder also starts at 65, over the button, so the two must not show together. Inside the
    // card the icon or spinner takes 10 to 40 and the field starts at 50; the separator takes 1
    // and the cancel button 85, so a card 355 wide leaves the field 219.
    activateConstraints({
        horizontalEdgesEqual(card, *this, 10),
        {card.topAnchor().constraintEqualTo(topAnchor(), 10),
         card.heightAnchor().constraintEqualToConstant(50),
         m_searchIconView->leadingAnchor().constraintEqualTo(card.leadingAnchor(), 10),
         m_searchIconView->centerYAnchor().constraintEqualTo(card.centerYAnchor())},
        sizeEqualToConstant(*m_searchIconView, {30, 50}),
        {m_loader->leadingAnchor().constraintEqualTo(card.leadingAnchor(), 10),
         m_loader->centerYAnchor().constraintEqualTo(card.centerYAnchor())},
        sizeEqualToConstant(*m_loader, {30, 50}),
        {m_searchTextField->leadingAnchor().constraintEqualTo(m_searchIconView->trailingAnchor(), 10),
         m_searchTextField->trailingAnchor().constraintEqualTo(m_separatorView->leadingAnchor())},
        verticalEdgesEqual(*m_searchTextField, card),
        verticalEdgesEqual(*m_separatorView, card),
        {m_separatorView->widthAnchor().constraintEqualToConstant(1),
         m_cancelButton->leadingAnchor().constraintEqualTo(m_separatorView->trailingAnchor()),
         m_cancelButton->trailingAnchor().constraintEqualTo(card.trailingAnchor())},
        verticalEdgesEqual(*m_cancelButton, card),
        {m_cancelButton->widthAnchor().constraintEqualToConstant(85)},
        horizontalEdgesEqual(*m_myLocationButton, *this, 10),
        {m_myLocationButton->topAnchor().constraintEqualTo(card.bottomAnchor(), 5),
         m_myLocationButton->heightAnchor().constraintEqualToConstant(54)},
        horizontalEdgesEqual(*m_searchLocationHolderView, *this, 10),
        {m_searchLocationHolderView->topAnchor().constraintEqualTo(card.bottomAnchor(), 5),
         m_searchingTableViewHolderHeightConstraint},
        horizontalEdgesEqual(*m_searchLocationTableView, *m_searchLocationHolderView),
        {m_searchLocationTableView->topAnchor().constraintEqualTo(m_searchLocationHolderView->topAnchor()),
         m_searchLocationTableView->heightAnchor().constraintEqualTo(
             m_searchLocationHolderView->heightAnchor())},
    });
    // The panel opens in recents mode; showSearchLocations brings the results into view.
    m_searchLocationHolderView->setHidden(true);
    std::weak_ptr<UIView> weak = sharedView();
    // The holder follows the table's content, so row heights that settle late still resize it. The
    // panel owns the table, and a strong capture here would keep both alive for good.
    m_resultsSizeObservation =
        m_searchLocationTableView->observeContentSize([weak](const CGSize&, const CGSize& now) {
            auto panel = std::static_pointer_cast<MapSearchView>(weak.lock());
            if (panel && panel->m_searchingTableViewHolderHeightConstraint)
                panel->m_searchingTableViewHolderHeightConstraint->setConstant(now.height);
        });
}

void MapSearchView::addRecentSearchTableViewSubViews() {
    auto self = std::static_pointer_cast<MapSearchView>(sharedView());
    m_recentSearchesLabel = mapSearchPart(UIView::make<UILabel>());
    m_recentSearchesLabel->setTextColor(MapsColorConstants::recentSearchesTextColor());
    m_recentSearchesLabel->setFont(
        FontManager::shared().customFont(11 + preferredTextSize(), UIFontWeight::regular));
    m_recentSearchesLabel->setText(KQLocalizedString("maps.label.recentsearches"));
    // Heading and list stay hidden until a read has brought at least one place.
    m_recentSearchesLabel->setHidden(true);
    m_recentLocationHolderView = mapSearchPart(UIView::make());
    mapSearchShadow(m_recentLocationHolderView->layer(),
                    MapsColorConstants::recentLocationHolderViewShadow());
    m_recentLocationHolderView->setBackgroundColor(MapsColorConstants::recentLocationHolderViewBG());
    // Shares the panel's presenter, so a tapped recent takes the same way to the map as a tapped
    // result, but without being saved again.
    m_recentLocationTableView = mapSearchPart(UIView::make<MapRecentSearchTableView>(m_presenter));
    m_recentLocationTableView->setRecentDelegate(self);
    m_recentLocationTableView->setAccessibilityIdentifier("maps.search.recents");
    m_recentLocationHolderView->addSubview(m_recentLocationTableView);
    addSubview(m_recentSearchesLabel);
    addSubview(m_recentLocationHolderView);
    m_recentSearchHolderViewHeightConstraint =
        m_recentLocationHolderView->heightAnchor().constraintEqualToConstant(44);
    // Continues below the my-location button, which ends at 119: the heading takes 139 to 154 and
    // the list starts at 159.
    activateConstraints({
        horizontalEdgesEqual(*m_recentSearchesLabel, *this, 10),
        {m_recentSearchesLabel->topAnchor().constraintEqualTo(m_myLocationButton->bottomAnchor(), 20),
         m_recentSearchesLabel->heightAnchor().constraintEqualToConstant(15)},
        horizontalEdgesEqual(*m_recentLocationHolderView, *this, 10),
        {m_recentLocationHolderView->topAnchor().constraintEqualTo(m_recentSearchesLabel->bottomAnchor(), 5),
         m_recentSearchHolderViewHeightConstraint},
        horizontalEdgesEqual(*m_recentLocationTableView, *m_recentLocationHolderView),
        {m_recentLocationTableView->topAnchor().constraintEqualTo(m_recentLocationHolderView->topAnchor()),
         m_recentLocationTableView->heightAnchor().constraintEqualTo(
             m_recentLocationHolderView->heightAnchor())},
    });
    m_recentLocationHolderView->setHidden(true);
    std::weak_ptr<UIView> weak = sharedView();
    // Same arrangement as for the results: the holder grows and shrinks with the recents table,
    // and the panel is held weakly by its own child.
    m_recentLocationTableView->setContentSizeChangeCompletion([weak] {
        auto panel = std::static_pointer_cast<MapSearchView>(weak.lock());
        if (panel && panel->m_recentSearchHolderViewHeightConstraint)
            panel->m_recentSearchHolderViewHeightConstraint->setConstant(
                panel->m_recentLocationTableView->contentSize().height);
    });
}

// --- Modes and the spinner --------------------------------------------------------------

void MapSearchView::showKeyBoard() {
    configureViews();
    // The field is captured by its own shared pointer, so the block does not need the panel.
    UIView::performWithoutAnimation([field = m_searchTextField] { field->becomeFirstResponder(); });
}

void MapSearchView::showLoader() {
    configureViews();
    // Records that a search is under way; cancelSearchAPI reads this flag rather than the spinner
    // itself.
    m_isLoaderHidden = false;
    m_searchIconView->setHidden(true);
    m_loader->setHidden(false);
    m_loader->startAnimating();
}

void MapSearchView::hideLoader() {
    configureViews();
    m_isLoaderHidden = true;
    m_searchIconView->setHidden(false);
    m_loader->setHidden(true);
    m_loader->stopAnimating();
}

// Returns the panel to its resting state. It runs on cancel, on clearing the field and after each
// read of the recents, so the field is emptied in all of these cases.
void MapSearchView::showRecentSearchLocations() {
    configureViews();
    m_searchTextField->setText(std::string());
    m_myLocationButton->setHidden(false);
    m_searchLocationHolderView->setHidden(true);
    // With no recents the heading goes too, so it does not stand above an empty card.
    const bool any = !m_recentLocationTableView->recentLocationsArray().empty();
    m_recentSearchesLabel->setHidden(!any);
    m_recentLocationHolderView->setHidden(!any);
}

// The counterpart of showRecentSearchLocations: the button must go because the results holder lies
// over it. The field's text is left alone.
void MapSearchView::showSearchLocations() {
    configureViews();
    m_myLocationButton->setHidden(true);
    m_searchLocationHolderView->setHidden(false);
    m_recentSearchesLabel->setHidden(true);
    m_recentLocationHolderView->setHidden(true);
}

void MapSearchView::cancelSearchAPI() {
    // With no spinner showing there is no request to call off.
    if (m_isLoaderHidden) return;
    hideLoader();
    withdrawSearch();
}

void MapSearchView::cancelClicked() {
    // The panel is reset even if the map screen is gone; the screen only hears of the cancel
    // afterwards.
    showRecentSearchLocations();
    if (auto screen = m_delegate.lock()) screen->searchCancelTapped();
    cancelSearchAPI();
}

void MapSearchView::myLocationButtonTapped() {
    if (auto screen = m_delegate.lock()) screen->myLocationTapped();
}

// --- Searching --------------------------------------------------------------------------

bool MapSearchView::textFieldShouldChangeCharactersIn(UITextField& textField, NSRange range,
                                                      const std::string& replacementString) {
    // The field has not applied the edit yet, so its coming text is worked out here: "Par" with
    // "i" put in at position 3 gives "Pari". If the range does not fit the text, the last known
    // search text stays.
    if (auto edited = Foundation::Strings::replacingCharacters(textField.text(), range, replacementString))
        m_searchText = std::move(*edited);
    if (m_searchText && m_searchText->empty()) {
        // Recents mode empties the field itself; the edit then has nothing
        // left to replace, so the field is told not to apply it.
        showRecentSearchLocations();
        return false;
    }
    scheduleSearch();
    return true;
}

void MapSearchView::scheduleSearch() {
    withdrawSearch();
    // Read after withdrawSearch, so whatever that call does to the counter cannot make this new
    // search look outdated.
    const unsigned generation = m_searchGeneration;
    std::weak_ptr<UIView> weak = sharedView();
    Dispatch::DispatchQueue::main().asyncAfter(searchDelay, [weak, generation] {
        auto panel = std::static_pointer_cast<MapSearchView>(weak.lock());
        // A search whose number no longer matches was overtaken during the delay and ends here
        // without a request.
        if (panel && panel->m_searchGeneration == generation) panel->fetchSearchLocations();
    });
}

bool MapSearchView::textFieldShouldClear(UITextField&) {
    showRecentSearchLocations();
    // True lets the field carry out its own clearing as well.
    return true;
}

void MapSearchView::fetchSearchLocations() {
    // The spinner starts when the request goes out, not at the keystroke, so fast typing does not
    // make it flicker.
    showLoader();
    if (!m_presenter) return;
    // Without a known edit the search text counts as empty.
    m_presenter->fetchSearchLocations(m_searchText.value_or(std::string()));
}

void MapSearchView::showSearchItems(const std::vector<LocationInfo>& searchInfo) {
    // Must go before the reload, because numberOfRows and cellForRow look at the error first and
    // would show the old message again.
    m_searchError.reset();
    m_locationsArray = searchInfo;
    // The getter builds the parts if needed, so the members used directly below are not null.
    searchLocationTableView()->reloadData();
    // Rows size themselves, so contentSize rests on the 44-point estimates until layout has
    // measured them. Laying out first gives the holder its true height before it is shown.
    m_searchLocationTableView->layoutIfNeeded();
    m_searchingTableViewHolderHeightConstraint->setConstant(m_searchLocationTableView->contentSize().height);
    showSearchLocations();
    hideLoader();
}

// Shows the message as the single row of the results table, through the same steps as a list of
// places.
void MapSearchView::showSearchError(const std::string& message) {
    m_searchError = message;
    // An empty list drops the places of the previous search, so none of them remains behind the
    // message.
    m_locationsArray = std::vector<LocationInfo>{};
    searchLocationTableView()->reloadData();
    m_searchLocationTableView->layoutIfNeeded();
    m_searchingTableViewHolderHeightConstraint->setConstant(m_searchLocationTableView->contentSize().height);
    showSearchLocations();
    hideLoader();
}

long MapSearchView::numberOfRows(UITableView&, long) {
    if (m_searchError) return 1;
    // Before the first answer there is no list, which counts as no rows.
    return m_locationsArray ? long(m_locationsArray->size()) : 0;
}

std::shared_ptr<UITableViewCell> MapSearchView::cellForRow(UITableView& tableView,
                                                           const Foundation::IndexPath& indexPath) {
    // Message and places can share one reuse identifier because mapSearchPlaceCell sets the whole
    // cell anew each time.
    if (m_searchError) return mapSearchPlaceCell(tableView, "cell1", *m_searchError);
    // The list is read without a check: rows are asked for only when numberOfRows found one.
    return mapSearchPlaceCell(tableView, "cell1", (*m_locationsArray)[size_t(indexPath.row)].name);
}

void MapSearchView::didSelectRow(UITableView& tableView, const Foundation::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    // A tap on the error row ends here, as does one on a row that the current list no longer has.
    if (m_searchError || !m_locationsArray || size_t(indexPath.row) >= m_locationsArray->size()) return;
    // A copy, since the stored list arrives later and a new search may have replaced
    // m_locationsArray by then.
    const LocationInfo place = (*m_locationsArray)[size_t(indexPath.row)];
    std::weak_ptr<UIView> weak = sharedView();
    // The stored list is read afresh and not taken from the recents table, so the pick is merged
    // into what is really saved. With nothing stored, the new list is just this place.
    MapSearchDBHelper::fetchMapRecentSearch().done(
        [weak, place](const std::optional<std::vector<LocationInfo>>& stored) {
            auto panel = std::static_pointer_cast<MapSearchView>(weak.lock());
            if (panel) panel->updateDBForLocationArray(MapSearchDBHelper::pickedInto(stored, place));
        });
    // The map moves at once; the recents follow when saved.
    if (m_presenter)
        m_presenter->didSelectLocation(CoreLocation::CLLocation(place.latitude, place.longitude));
}

void MapSearchView::updateDBForLocationArray(const std::vector<LocationInfo>& locationArray) {
    std::weak_ptr<UIView> weak = sharedView();
    // Reading back what was stored keeps the table in step with the database. The read ends in
    // dbDidFetch, which returns the panel to recents mode.
    auto reread = [weak] {
        Dispatch::DispatchQueue::main().async(Base::weakCallback<MapSearchView>(
            weak,
            [](MapSearchView& panel) { panel.m_recentLocationTableView->fetchRecentLocationsFromDB(); }));
    };
    // The result of the write does not matter here: true, false and an error all lead to the
    // reread, which after a failed write shows the list as it was.
    MapSearchDBHelper::updateMapRecentSearch(locationArray)
        .done([reread](bool) { reread(); })
        .catch_([reread](const Base::Error&) { reread(); });
}

// The last step of a pick from either table: the presenter calls this and the map screen gets the
// coordinate.
void MapSearchView::didSelectLocation(const CoreLocation::CLLocation& location) {
    if (auto screen = m_delegate.lock()) screen->didSelectLocation(location);
}

void MapSearchView::dbDidFetch() {
    std::weak_ptr<UIView> weak = sharedView();
    // MapRecentSearchTableView::reload calls straight through when there is no list, so the move
    // to the main queue is made here, before any view is touched.
    Dispatch::DispatchQueue::main().async(Base::weakCallback<MapSearchView>(
        weak, [](MapSearchView& panel) { panel.showRecentSearchLocations(); }));
}

}  // namespace plexora
