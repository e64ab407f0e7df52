#pragma once
// The least of the markup kit's panel model that report data blocks carry: a
// panel of rows, rows of columns, columns of text and image elements. Record
// layouts are built from it (src/Report/Layout).

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <optional>
#include <string>
#include <vector>

namespace OMLKit {

enum class LayoutImageType : std::uint8_t { caption = 0, picture = 1 };

struct LayoutElement {
    enum class Kind : std::uint8_t { text, image, column, row };
    Kind kind = Kind::text;
    // A text element's text; an image element's value text.
    std::string text;
    bool upperCase = false;
    bool underline = false;
    UIKit::NSTextAlignment alignment = UIKit::NSTextAlignment::natural;
    double fontSize = 14;
    UIKit::UIFontWeight fontWeight = UIKit::UIFontWeight::regular;
    std::optional<UIKit::UIColor> textColor;
    std::optional<UIKit::UIColor> backgroundColor;
    LayoutImageType imageType = LayoutImageType::picture;
    // A column's background image text.
    std::optional<std::string> backgroundImage;
    // A row's columns, a column's elements.
    std::vector<LayoutElement> children;
    bool operator==(const LayoutElement&) const = default;
};

struct LayoutPanel {
    std::vector<LayoutElement> rows;
    bool operator==(const LayoutPanel&) const = default;
};

}  // namespace OMLKit
