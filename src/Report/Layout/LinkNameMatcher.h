#pragma once
// Field placeholders of custom record layouts: "${linkName}", the link name
// being any run of characters without a closing brace (possibly empty).

#include "UIKit/NSAttributedString.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct LinkNameMatcher {
    struct Match {
        UIKit::NSRange range;  // the whole placeholder, in UTF-16 units
        std::string linkName;
    };

    // Every placeholder in order of appearance; repeats stay.
    std::vector<std::string> getFieldLinkName(const std::string& input) const;
    std::vector<Match> matches(const std::string& input) const;
    // The text with the base attributes over it and each placeholder whose
    // name the map holds replaced by its text (which keeps its own
    // attributes); unknown placeholders stay as written.
    UIKit::NSAttributedString replaceLinknames(const std::string& input,
                                               const std::map<std::string, UIKit::NSAttributedString>& values,
                                               const UIKit::UIFont& font, const std::optional<UIKit::UIColor>& color,
                                               bool addUnderline, UIKit::NSTextAlignment textAlignment) const;
};

}  // namespace plexora
