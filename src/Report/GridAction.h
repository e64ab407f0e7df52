#pragma once
// The entries of the tablet grid header: report actions and the header's own
// operations (search, select, add, filter, group, sort, more), and who runs
// one once it is tapped or picked from the overflow menu.

#include "Report/ReportAction.h"

#include "RIRavaRodidirov/Report/Column.h"

#include "UIKit/Forward.h"
#include "UIKit/UITraitCollection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

struct GridAction {
    enum class Kind : std::uint8_t { search = 0, reportAction, select, add, filter, groupBy, sortBy, more };
    Kind kind = Kind::more;
    std::optional<RIRavaRodidirov::Column> column;  // search
    std::optional<ReportAction> action;             // reportAction

    static GridAction of(Kind kind) { return {kind, std::nullopt, std::nullopt}; }
    static GridAction search(std::optional<RIRavaRodidirov::Column> column) {
        return {Kind::search, std::move(column), std::nullopt};
    }
    static GridAction reportAction(ReportAction action) {
        return {Kind::reportAction, std::nullopt, std::move(action)};
    }

    // Two entries are the same action when these are equal: a search is one
    // whatever its column, a report action is known by its title.
    std::string identifier() const;
    // The overflow menu's text.
    std::string title() const;
    // The header button's image; none for select, group, sort and report actions.
    std::shared_ptr<UIKit::UIImage> icon() const;
    bool isSameAction(const GridAction& other) const { return identifier() == other.identifier(); }
    // Whether the header shows it as a button at this width (a compact
    // window only add and more), or folds it under more.
    bool isHeaderButton(UIKit::UIUserInterfaceSizeClass sizeClass) const;
};

// Runs a grid action tapped on a header button or picked from the overflow
// menu, anchored where it was tapped.
class GridActionPerformerProtocol {
public:
    virtual ~GridActionPerformerProtocol();
    virtual void didPerform(const GridAction& action, const ActionAnchor& anchor) = 0;
};

}  // namespace plexora
