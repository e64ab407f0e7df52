/*
 * Maps each kind of grid action to a key, a menu text, an image and a place in the header. The
 * switches list every kind and have no default label, so a compiler can warn when a new kind is
 * left out.
 */
#include "Report/GridAction.h"

#include "Constants/SharedAssets.h"
#include "Utilities/Translator.h"

namespace plexora {

GridActionPerformerProtocol::~GridActionPerformerProtocol() = default;

// These keys are fixed words, unlike the translated texts of title(). The prefix keeps report
// actions apart from the built-in ones: one titled "filter" gives "reportAction: filter", which
// doesn't match "filter".
std::string GridAction::identifier() const {
    switch (kind) {
        case Kind::search:
            return "search";
        case Kind::reportAction:
            return "reportAction: " + (action ? action->title() : std::string());
        case Kind::select:
            return "select";
        case Kind::add:
            return "add";
        case Kind::filter:
            return "filter";
        case Kind::groupBy:
            return "groupBy";
        case Kind::sortBy:
            return "sortBy";
        case Kind::more:
            break;
    }
    return "more";
}

std::string GridAction::title() const {
    switch (kind) {
        case Kind::search:
            return KQLocalizedString("ui.label.search");
        case Kind::reportAction:
            // A reportAction entry with no action set gives an empty text instead of reading an
            // empty optional.
            return action ? action->title() : std::string();
        case Kind::select:
            return KQLocalizedString("ui.label.select");
        case Kind::add:
            return KQLocalizedString("report.label.add");
        case Kind::filter:
            return KQLocalizedString("recordlisting.label.filter");
        case Kind::groupBy:
            return KQLocalizedString("recordlisting.label.group");
        case Kind::sortBy:
            return KQLocalizedString("recordlisting.label.sort");
        case Kind::more:
            break;
    }
    return KQLocalizedString("ui.label.more");
}

std::shared_ptr<UIKit::UIImage> GridAction::icon() const {
    switch (kind) {
        case Kind::search:
            return templateImage(SharedAssets::icReportIpadSearch);
        case Kind::add:
            return templateImage(SharedAssets::icReportIpadAdd);
        case Kind::filter:
            return templateImage(SharedAssets::icReportIpadFilter);
        case Kind::more:
            return templateImage(SharedAssets::icReportIpadMore);
        // These kinds return null. Select can still be a header button at regular width, so
        // whoever draws the buttons must cope with having no image.
        case Kind::reportAction:
        case Kind::select:
        case Kind::groupBy:
        case Kind::sortBy:
            break;
    }
    return nullptr;
}

// Any size class other than compact takes the second rule, which leaves search, select, add,
// filter and more as buttons.
bool GridAction::isHeaderButton(UIKit::UIUserInterfaceSizeClass sizeClass) const {
    if (sizeClass == UIKit::UIUserInterfaceSizeClass::compact) return kind == Kind::add || kind == Kind::more;
    return kind != Kind::reportAction && kind != Kind::groupBy && kind != Kind::sortBy;
}

}  // namespace plexora
