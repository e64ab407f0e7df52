#pragma once
// Hands a query to the assistant app through its URL scheme
// ("zirerarada://search?query=…"); when the app cannot be opened, offers its
// store page in an action sheet anchored at the tapped button. Keeps nothing
// between calls.

#include "UIKit/Forward.h"

#include <string>

namespace plexora {

struct ZIRERaradaQueryHandler {
    static constexpr const char* baseURL = "zirerarada://search";
    // The assistant app's store page; a deployment may point it elsewhere.
    static std::string& storeURL();

    static void handleQuery(const std::string& query, UIKit::UIButton& sender);
    // The query as it travels in the "query" item: characters a query may
    // hold pass, except "&", "=" and "?", which would start items of their own.
    static std::string encodedQuery(const std::string& query);
};

}  // namespace plexora
