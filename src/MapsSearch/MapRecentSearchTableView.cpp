/*
 * Shows the stored recent picks as a self-sizing table that is its own data source and delegate.
 * Rows come from MapSearchDBHelper: a fetch ends in reload, which swaps the list, refreshes the
 * table on the main queue and then tells the recents delegate. A tap goes to the presenter as a
 * coordinate. configureRecentSearchView starts the first read, so the delegate should be set
 * before it is called.
 */
#include "MapsSearch/MapRecentSearchTableView.h"

#include "Constants/MapsColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "MapsSearch/MapSearchDBHelper.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/CALayer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

using namespace UIKit;

// Shared by the recents and the search results. Every property is set again on each call, because
// a dequeued cell still carries the text and alignment of its last row.
std::shared_ptr<UITableViewCell> mapSearchPlaceCell(UITableView& tableView, const std::string& identifier,
                                                    const std::string& name) {
    auto cell = tableView.dequeueReusableCell(identifier);
    if (!cell) cell = UIView::make<UITableViewCell>(UITableViewCellStyle::default_, identifier);
    auto* label = cell->textLabel();
    label->setLineBreakMode(NSLineBreakMode::byWordWrapping);
    // Zero means no line limit; with automatic row heights a long name makes its row taller
    // instead of being cut.
    label->setNumberOfLines(0);
    label->setText(name);
    label->setFont(FontManager::shared().customFont(13 + preferredTextSize(), UIFontWeight::regular));
    const bool rightToLeft =
        tableView.effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
    label->setTextAlignment(rightToLeft ? NSTextAlignment::right : NSTextAlignment::left);
    cell->setSeparatorInset({});
    cell->setBackgroundColor(MapsColorConstants::searchCellBGColor());
    return cell;
}

MapRecentSearchTableView::MapRecentSearchTableView(std::shared_ptr<MapSearchPresenterProtocol> presenter)
    : UITableView(CGRect{}, UITableViewStyle::plain), m_presenter(std::move(presenter)) {}

MapRecentSearchTableView::~MapRecentSearchTableView() = default;

// The observer looks the completion up at each change, so a later call merely swaps the function
// and keeps the one observation. An empty function silences it.
void MapRecentSearchTableView::setContentSizeChangeCompletion(std::function<void()> completion) {
    m_contentSizeChangeCompletion = std::move(completion);
    if (m_contentSizeObservation.isValid()) return;
    m_contentSizeObservation = observeContentSize([this](const CGSize&, const CGSize&) {
        if (m_contentSizeChangeCompletion) m_contentSizeChangeCompletion();
    });
}

void MapRecentSearchTableView::configureRecentSearchView() {
    // The table acts as its own data source and delegate, so it must already be owned by a shared
    // pointer here.
    auto self = std::static_pointer_cast<MapRecentSearchTableView>(sharedView());
    setDataSource(self);
    setDelegate(self);
    setKeyboardDismissMode(UIScrollViewKeyboardDismissMode::onDrag);
    setEstimatedRowHeight(44);
    setRowHeight(UITableView::automaticDimension);
    layer().setShadowColor(MapsColorConstants::recentSearchViewShadowColor());
    layer().setShadowOffset({0, 2});
    layer().setShadowOpacity(0.1f);
    layer().setShadowRadius(2);
    layer().setCornerRadius(8);
    setBackgroundColor(MapsColorConstants::recentSearchViewBGColor());
    fetchRecentLocationsFromDB();
}

void MapRecentSearchTableView::fetchRecentLocationsFromDB() {
    // The read may finish after the table is gone, so the callback holds it weakly.
    std::weak_ptr<UIView> weak = sharedView();
    MapSearchDBHelper::fetchMapRecentSearch().done(Base::weakCallback<MapRecentSearchTableView>(
        weak, [](MapRecentSearchTableView& table,
                 const std::optional<std::vector<RIRavaRodidirov::Reports::LocationInfo>>& places) {
            table.reload(places);
        }));
}

void MapRecentSearchTableView::reload(
    std::optional<std::vector<RIRavaRodidirov::Reports::LocationInfo>> places) {
    if (!places) {
        // No list leaves the rows as they are, but the delegate still hears that the read ended.
        // This call is made directly, on whichever queue the answer came in.
        if (auto delegate = m_recentDelegate.lock()) delegate->dbDidFetch();
        return;
    }
    m_recentLocationsArray = std::move(*places);
    std::weak_ptr<UIView> weak = sharedView();
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback<MapRecentSearchTableView>(weak, [](MapRecentSearchTableView& table) {
            table.reloadData();
            // Told only after reloadData, so the delegate finds the new rows in place.
            if (auto delegate = table.m_recentDelegate.lock()) delegate->dbDidFetch();
        }));
}

long MapRecentSearchTableView::numberOfRows(UITableView&, long) {
    return long(m_recentLocationsArray.size());
}

std::shared_ptr<UITableViewCell> MapRecentSearchTableView::cellForRow(
    UITableView& tableView, const Foundation::IndexPath& indexPath) {
    return mapSearchPlaceCell(tableView, "recent_cell", m_recentLocationsArray[size_t(indexPath.row)].name);
}

void MapRecentSearchTableView::didSelectRow(UITableView& tableView, const Foundation::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    // The row indexes the list directly, which relies on numberOfRows reporting that same list's
    // size.
    const auto& place = m_recentLocationsArray[size_t(indexPath.row)];
    if (m_presenter)
        m_presenter->didSelectLocation(CoreLocation::CLLocation(place.latitude, place.longitude));
}

}  // namespace plexora
