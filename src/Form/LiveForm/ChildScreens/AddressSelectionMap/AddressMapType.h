#pragma once
// One row of the address picker's table: the map-centre address or a recent
// address (`recent`), or a search result (`search`); and one table section.

#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct AddressMapType {
    enum class Kind { recent, search };

    Kind kind = Kind::recent;
    std::string displayText;
    bool loading = false;
    // Only recent rows draw their own separator.
    bool isSeparatorHidden = true;

    // How a recent row shows.
    struct RecentLook {
        bool loading = false;
        bool isSeparatorHidden = true;
    };
    static AddressMapType recent(std::string displayText, RecentLook look) {
        return {Kind::recent, std::move(displayText), look.loading, look.isSeparatorHidden};
    }
    static AddressMapType search(std::string displayText, bool loading) {
        return {Kind::search, std::move(displayText), loading, true};
    }
    // The map centre is being looked up.
    static AddressMapType recentsLoading();
    // The map centre's lookup failed.
    static AddressMapType locationNotFound();

    // Whether the row offers its use button: every search row; a recent row
    // unless it is loading or says the location was not found.
    bool canShowUse() const;

    bool operator==(const AddressMapType&) const = default;
};

struct AddressMapSectionViewModel {
    std::optional<std::string> sectionHeaderText;
    std::vector<AddressMapType> addressMapTypes;

    bool operator==(const AddressMapSectionViewModel&) const = default;
};

}  // namespace plexora
