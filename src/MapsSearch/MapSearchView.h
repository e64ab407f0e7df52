#pragma once
// The place search panel laid over the map: a search bar (search icon or
// spinner, text field, cancel), a my-location button, the places found and,
// below the button, the recent searches. Typing searches half a second after
// the last keystroke; a picked place goes to the map screen and to the top
// of the recents.

#include "MapsSearch/MapSearchProtocols.h"
#include "UIKit/Forward.h"

#include "UIKit/KeyValueObservation.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class MapRecentSearchTableView;
class TintButton;

class MapSearchView final : public UIKit::UIView,
                            public UIKit::UITextFieldDelegate,
                            public UIKit::UITableViewDataSource,
                            public UIKit::UITableViewDelegate,
                            public MapSearchViewProtocol,
                            public MapRecentSearchProtocol {
public:
    // Seconds after the last keystroke before a search goes out.
    static constexpr double searchDelay = 0.5;

    explicit MapSearchView(std::shared_ptr<MapSearchPresenterProtocol> presenter);
    ~MapSearchView() override;

    std::shared_ptr<MapSearchProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<MapSearchProtocol> delegate) { m_delegate = std::move(delegate); }
    const std::optional<std::vector<RIRavaRodidirov::Reports::LocationInfo>>& locationsArray() const {
        return m_locationsArray;
    }
    bool isLoaderHidden() const { return m_isLoaderHidden; }
    const std::optional<std::string>& searchText() const { return m_searchText; }
    const std::shared_ptr<UIKit::UITextField>& searchTextField();
    const std::shared_ptr<TintButton>& cancelButton();
    const std::shared_ptr<TintButton>& myLocationButton();
    const std::shared_ptr<UIKit::UITableView>& searchLocationTableView();
    const std::shared_ptr<MapRecentSearchTableView>& recentLocationTableView();
    const std::shared_ptr<UIKit::UILabel>& recentSearchesLabel();

    void showKeyBoard();
    void cancelClicked();
    void cancelSearchAPI();
    void showLoader();
    void hideLoader();
    void showRecentSearchLocations();
    void showSearchLocations();
    void fetchSearchLocations();
    void myLocationButtonTapped();

    // --- MapSearchViewProtocol, MapRecentSearchProtocol -----------------------------
    void showSearchItems(const std::vector<RIRavaRodidirov::Reports::LocationInfo>& searchInfo) override;
    void showSearchError(const std::string& message) override;
    const std::optional<std::string>& searchError() const { return m_searchError; }
    void didSelectLocation(const CoreLocation::CLLocation& location) override;
    void dbDidFetch() override;

    // --- The field and the results table -----------------------------------------------
    bool textFieldShouldChangeCharactersIn(UIKit::UITextField& textField, UIKit::NSRange range,
                                           const std::string& replacementString) override;
    bool textFieldShouldClear(UIKit::UITextField& textField) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void didMoveToWindow() override;
    std::string className() const override { return "MapSearchView"; }

    // Builds the parts and reads the recents once (the parts name the panel as their delegate).
    void configureViews();

private:
    void addSearchTableViewSubViews();
    void addRecentSearchTableViewSubViews();
    void scheduleSearch();
    void withdrawSearch() { ++m_searchGeneration; }
    void updateDBForLocationArray(const std::vector<RIRavaRodidirov::Reports::LocationInfo>& locationArray);

    std::shared_ptr<MapSearchPresenterProtocol> m_presenter;
    std::optional<std::vector<RIRavaRodidirov::Reports::LocationInfo>> m_locationsArray;
    // The last search's failure, shown as the one row of the places table.
    std::optional<std::string> m_searchError;
    bool m_isLoaderHidden = true;
    std::optional<std::string> m_searchText;
    std::weak_ptr<MapSearchProtocol> m_delegate;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_searchingTableViewHolderHeightConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_recentSearchHolderViewHeightConstraint;
    std::shared_ptr<UIKit::UIView> m_baseView;
    std::shared_ptr<UIKit::UIImageView> m_searchIconView;
    std::shared_ptr<UIKit::UITextField> m_searchTextField;
    std::shared_ptr<TintButton> m_cancelButton;
    std::shared_ptr<UIKit::UIView> m_separatorView;
    std::shared_ptr<TintButton> m_myLocationButton;
    std::shared_ptr<UIKit::UIView> m_searchLocationHolderView;
    std::shared_ptr<UIKit::UITableView> m_searchLocationTableView;
    std::shared_ptr<UIKit::UILabel> m_recentSearchesLabel;
    std::shared_ptr<UIKit::UIView> m_recentLocationHolderView;
    std::shared_ptr<MapRecentSearchTableView> m_recentLocationTableView;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_loader;
    UIKit::NSKeyValueObservation m_resultsSizeObservation;
    // A search scheduled by typing runs only while this is what it was then.
    unsigned m_searchGeneration = 0;
    bool m_built = false;
};

}  // namespace plexora
