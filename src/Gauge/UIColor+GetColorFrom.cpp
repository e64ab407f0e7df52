#include "Gauge/UIColor+GetColorFrom.h"

#include "Extensions/UIColor+Utilities.h"
#include "Gauge/GaugeUIHandler.h"

#include "UIKit/UIColor.h"

#include <string_view>
#include <vector>

namespace plexora {

namespace {

std::string trimmed(std::string_view text, std::string_view characters) {
    size_t first = 0, last = text.size();
    while (first < last && characters.find(text[first]) != std::string_view::npos) ++first;
    while (last > first && characters.find(text[last - 1]) != std::string_view::npos) --last;
    return std::string(text.substr(first, last - first));
}

// The channel list of a function form, or none when it has not `count` parts.
std::optional<UIKit::UIColor> functionColor(std::string_view text, std::string_view name, size_t count) {
    std::string inner;
    for (char c : trimmed(text, std::string(name) + "()")) {
        if (c != ' ') inner += c;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = inner.find(',', start);
        parts.push_back(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() != count) return std::nullopt;
    auto channel = [&](size_t i) { return double(wholeNumberOrZero(parts[i])) / 255.0; };
    const double alpha = count == 4 ? rangeValue(parts[3]).value_or(0) : 1.0;
    return UIKit::UIColor(channel(0), channel(1), channel(2), alpha);
}

}  // namespace

UIKit::UIColor getColorFrom(const std::optional<std::string>& text) {
    if (!text) return UIKit::UIColor::clear();
    if (text->find("rgba") != std::string::npos) {
        return functionColor(*text, "rgba", 4).value_or(UIKit::UIColor::clear());
    }
    if (text->find("rgb") != std::string::npos) {
        return functionColor(*text, "rgb", 3).value_or(UIKit::UIColor::clear());
    }
    if (auto color = hexString(*text, 1)) return *color;
    if (auto color = getColorWithAlphaFrom8Digit(*text)) return *color;
    return UIKit::UIColor::clear();
}

}  // namespace plexora
