#pragma once
// The placeholders a page search fills: the page search's text key inside an
// action's query template, and the report search's query key.

namespace OMLKit {

struct PageSearchKeys {
    static constexpr const char* pageSearchBarTextKey = "${searchText}";
    static constexpr const char* reportSearchBarTextKey = "searchText";
    // A search bar without a target.
    static constexpr int noSearchTarget = 255;
};

}  // namespace OMLKit
