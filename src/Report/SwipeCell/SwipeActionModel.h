#pragma once
// One swipe action button of a swipe cell, and the two looks of a row.

#include "Report/ReportAction.h"

#include "UIKit/Forward.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

enum class CellDisplayStyle : std::uint8_t { plain = 0, card = 1 };

class SwipeActionModel {
public:
    // An ad-hoc action (a search condition's remove button).
    SwipeActionModel(std::string title, std::shared_ptr<UIKit::UIImage> image, UIKit::UIColor actionColor,
                     UIKit::UIColor tintColor, std::optional<UIKit::UIFont> titleFont);
    // A report action: its swipe title, the report swipe colour, white, tinted
    // by the cell.
    SwipeActionModel(ReportAction action, std::optional<UIKit::UIFont> titleFont);

    std::string title;
    std::optional<UIKit::UIFont> titleFont;
    std::shared_ptr<UIKit::UIImage> image;
    UIKit::UIColor actionColor;
    UIKit::UIColor tintColor;
    ReportAction action;
    std::optional<int> tag;

    bool tintBased() const { return m_tintBased; }

private:
    bool m_tintBased = false;
};

}  // namespace plexora
