/*
 * Shows the three map types as a table and reports the one tapped. The stored choice is read from
 * the user defaults through MapsViewTypeData, which also supplies the row texts, and the matching
 * row is marked as it comes on screen. A tap goes to the delegate and closes the sheet; nothing
 * here writes the choice to the defaults. Row order ties the parts together: 0 is standard, 1
 * satellite and 2 hybrid in the texts, the marking and the tap handling alike.
 */
#include "Maps/MapsViewTypeController.h"

#include "Constants/MapsColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/PickerScreenParts.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Foundation/UserDefaults.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"

namespace plexora {

using namespace UIKit;

// These words are the ones selectedMapViewType compares against, so a changed spelling here has to
// be changed there too, or a stored choice reads back as standard.
const char* mapViewTypeText(MapViewType type) {
    switch (type) {
        case MapViewType::satellite:
            return "satellite";
        case MapViewType::hybrid:
            return "hybrid";
        case MapViewType::standard:
            break;
    }
    return "standard";
}

std::string MapsViewTypeData::textForMapsViewType(const Foundation::IndexPath& indexPath) const {
    switch (indexPath.row) {
        case 0:
            return KQLocalizedString("maps.label.standard");
        case 1:
            return KQLocalizedString("maps.label.satellite");
        default:
            return KQLocalizedString("maps.label.hybrid");
    }
}

MapViewType MapsViewTypeData::selectedMapViewType() const {
    const auto stored = Foundation::UserDefaults::standard().string(mapViewTypeDefaultsKey);
    if (stored == "satellite") return MapViewType::satellite;
    if (stored == "hybrid") return MapViewType::hybrid;
    // Nothing stored, or a word not known here, counts as standard.
    return MapViewType::standard;
}

MapsViewTypeCell::MapsViewTypeCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
    setupView();
}

MapsViewTypeCell::~MapsViewTypeCell() = default;

void MapsViewTypeCell::setupView() {
    setBackgroundColor(MapsColorConstants::mapViewTypeBackgroundColor());
    auto* label = textLabel();
    label->setFont(FontManager::shared().customFont(14 + preferredTextSize(), UIFontWeight::regular));
    label->setTextColor(MapsColorConstants::mapViewTypeCellTextColor());
    label->setBackgroundColor(UIColor::clear());
}

// The cells use selection style none, so this background is the only sign of the selected row.
// Both branches set it, because a reused cell may still carry the other colour.
void MapsViewTypeCell::setSelected(bool selected, bool animated) {
    UITableViewCell::setSelected(selected, animated);
    if (selected) {
        setBackgroundColor(tintColor().withAlphaComponent(0.1));
    } else {
        setBackgroundColor(MapsColorConstants::mapViewTypeBackgroundColor());
    }
}

void MapsViewTypeCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    // The selected background is computed from the tint when it is set, so it has to be set again
    // after the tint changes. Passing the current state keeps the selection as it was.
    setSelected(isSelected(), false);
}

MapsViewTypeController::MapsViewTypeController(UITableViewStyle style) : ChoiceSelectionTableAdapter(style) {}

MapsViewTypeController::~MapsViewTypeController() = default;

void MapsViewTypeController::viewDidLoad() {
    ChoiceSelectionTableAdapter::viewDidLoad();
    setTitle(KQLocalizedString("maps.label.maptype"));
    auto& table = tableView();
    table.setBackgroundColor(MapsColorConstants::mapViewTypeBackgroundColor());
    // Has to happen before the table asks for rows: dequeuing with an index path requires a
    // registered identifier.
    table.registerCell<MapsViewTypeCell>(MapsViewTypeCell::reuseIdentifier);
    table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    table.setTableFooterView(UIView::make());
}

long MapsViewTypeController::numberOfRows(UITableView&, long) {
    // Keeps rows within 0 to 2. A further type needs its own case in the row texts and in
    // didSelectRow, as both treat an unknown row as one of the existing types.
    return 3;
}

std::shared_ptr<UITableViewCell> MapsViewTypeController::cellForRow(UITableView& tableView,
                                                                    const Foundation::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(MapsViewTypeCell::reuseIdentifier, indexPath);
    cell->textLabel()->setText(m_mapsViewTypeData.textForMapsViewType(indexPath));
    cell->setSelectionStyle(UITableViewCellSelectionStyle::none);
    return cell;
}

void MapsViewTypeController::willDisplayCell(UITableView&, UITableViewCell& cell,
                                             const Foundation::IndexPath& indexPath) {
    // Compares the row with the enum's numeric value, so the order of MapViewType's values must
    // match the row order. With "hybrid" stored, row 2 is marked.
    if (indexPath.row == long(m_mapsViewTypeData.selectedMapViewType())) cell.setSelected(true, false);
}

void MapsViewTypeController::didSelectRow(UITableView& tableView, const Foundation::IndexPath& indexPath) {
    const MapViewType type = indexPath.row == 1   ? MapViewType::satellite
                             : indexPath.row == 2 ? MapViewType::hybrid
                                                  : MapViewType::standard;
    // The delegate hears of the choice before the sheet starts to close.
    if (m_delegate) m_delegate->selectedMapViewType(type);
    dismissPickerSheet(*this);
    // The table returns no cell for a row that isn't visible, hence the test.
    if (auto cell = tableView.cellForRow(indexPath)) cell->setSelected(true, true);
}

}  // namespace plexora
