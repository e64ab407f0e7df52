#pragma once
// The map type chooser: three rows (standard, satellite, hybrid) in a sheet,
// the remembered type shown selected. A pick goes to the delegate and closes
// the sheet; the map screen stores it.

#include "Maps/MapViewType.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionTableAdapter.h"

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace plexora {

// The user default that keeps the map type of every map report.
constexpr const char* mapViewTypeDefaultsKey = "mapViewType";

// The chooser's rows.
struct MapsViewTypeData {
    // The localised label of a row: standard, satellite, then hybrid for any other row.
    std::string textForMapsViewType(const Foundation::IndexPath& indexPath) const;
    // The stored type; anything but "satellite" or "hybrid" is standard.
    MapViewType selectedMapViewType() const;
};

// The text stored under "mapViewType" for a type.
const char* mapViewTypeText(MapViewType type);

class MapsViewTypeCell final : public UIKit::UITableViewCell {
public:
    static constexpr const char* reuseIdentifier = "MapsViewTypeCell";
    MapsViewTypeCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~MapsViewTypeCell() override;

    void setupView();
    // Selected rows take a light wash of the tint.
    void setSelected(bool selected, bool animated) override;
    void tintColorDidChange() override;
};

class MapsViewTypeController final : public ChoiceSelectionTableAdapter, public UIKit::UITableViewDataSource {
public:
    explicit MapsViewTypeController(UIKit::UITableViewStyle style = UIKit::UITableViewStyle::plain);
    ~MapsViewTypeController() override;

    // Held strongly, as the chooser keeps its presenter.
    const std::shared_ptr<MapViewTypeDelegate>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<MapViewTypeDelegate> delegate) { m_delegate = std::move(delegate); }
    bool prefersPopOverTitle() const override { return true; }

    void viewDidLoad() override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    std::string className() const override { return "MapsViewTypeController"; }

private:
    MapsViewTypeData m_mapsViewTypeData;
    std::shared_ptr<MapViewTypeDelegate> m_delegate;
};

}  // namespace plexora
