#pragma once
// The recent map searches under the search bar, newest first as stored; a
// tapped row hands its place on without changing the order.

#include "MapsSearch/MapSearchProtocols.h"

#include "UIKit/KeyValueObservation.h"
#include "UIKit/UITableView.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class MapRecentSearchTableView final : public UIKit::UITableView,
                                       public UIKit::UITableViewDataSource,
                                       public UIKit::UITableViewDelegate {
public:
    explicit MapRecentSearchTableView(std::shared_ptr<MapSearchPresenterProtocol> presenter);
    ~MapRecentSearchTableView() override;

    const std::vector<RIRavaRodidirov::Reports::LocationInfo>& recentLocationsArray() const {
        return m_recentLocationsArray;
    }
    void setRecentDelegate(std::weak_ptr<MapRecentSearchProtocol> delegate) {
        m_recentDelegate = std::move(delegate);
    }
    // Runs whenever the table's content size changes.
    void setContentSizeChangeCompletion(std::function<void()> completion);

    void configureRecentSearchView();
    void fetchRecentLocationsFromDB();
    // A read's answer: a list (even empty) replaces the rows; none keeps them.
    void reload(std::optional<std::vector<RIRavaRodidirov::Reports::LocationInfo>> places);

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    std::string className() const override { return "MapRecentSearchTableView"; }

private:
    std::shared_ptr<MapSearchPresenterProtocol> m_presenter;
    std::vector<RIRavaRodidirov::Reports::LocationInfo> m_recentLocationsArray;
    std::weak_ptr<MapRecentSearchProtocol> m_recentDelegate;
    std::function<void()> m_contentSizeChangeCompletion;
    UIKit::NSKeyValueObservation m_contentSizeObservation;
};

// A row of a place list: its name, wrapped, aligned to the reading direction.
std::shared_ptr<UIKit::UITableViewCell> mapSearchPlaceCell(UIKit::UITableView& tableView,
                                                           const std::string& identifier,
                                                           const std::string& name);

}  // namespace plexora
