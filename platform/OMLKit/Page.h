#pragma once
// The least of the markup kit's page model that a page screen and its HTML
// snippet elements read: the page's layout settings and a snippet element.

#include <optional>
#include <string>

namespace OMLKit {

struct Page {
    // Drawn as a card: the content sits 10 points inside the page.
    bool isCardLayout = false;
    // Hex text; the default page colour when it does not parse.
    std::optional<std::string> backgroundColor;
    // Where the page's HTML assets (web fonts) load from.
    std::optional<std::string> htmlAssetsLoadingURL;
    bool operator==(const Page&) const = default;
};

// A snippet of HTML written in the page's markup.
struct PageDSP {
    std::optional<std::string> markupId;
    std::string componentId;
    std::optional<std::string> html;
    // Hex text.
    std::optional<std::string> bgColor;
    bool operator==(const PageDSP&) const = default;
};

}  // namespace OMLKit
