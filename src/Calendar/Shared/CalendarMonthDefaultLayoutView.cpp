#include "Calendar/Shared/CalendarMonthDefaultLayoutView.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIColor+Utilities.h"

#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

CalendarMonthDefaultLayoutView::CalendarMonthDefaultLayoutView() : UIButton(UIButtonType::custom) {}

CalendarMonthDefaultLayoutView::~CalendarMonthDefaultLayoutView() = default;

std::string CalendarMonthDefaultLayoutView::className() const {
    return "CalendarMonthDefaultLayoutView";
}

void CalendarMonthDefaultLayoutView::setCellProperty(std::optional<CalendarReportCellPropery> property) {
    m_cellProperty = std::move(property);
    const auto* event = m_cellProperty && m_cellProperty->event ? &*m_cellProperty->event : nullptr;
    setTitle(event && event->title ? *event->title : std::string(), UIControlState::normal);
    auto* label = titleLabel();
    if (!event || !event->formattingOptions) {
        const auto background = ColorConstants::secondaryBackground().value_or(UIColor::white());
        setBackgroundColor(background);
        if (label) label->setBackgroundColor(background);
        setTitleColor(ColorConstants::label().value_or(UIColor::black()), UIControlState::normal);
        return;
    }
    const auto& formatting = *event->formattingOptions;
    if (formatting.backgroundColor && label) {
        if (auto colour = hexString(*formatting.backgroundColor, 1)) label->setBackgroundColor(*colour);
    }
    if (formatting.textColor) {
        if (auto colour = hexString(*formatting.textColor, 1)) setTitleColor(*colour, UIControlState::normal);
    }
}

}  // namespace plexora
