#include "Calendar/Shared/CalendarMonthDefaultLayoutView.h"

#include "Calendar/Shared/CalendarConstants.h"
#include "Constants/ColorConstants.h"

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
    if (auto colour = eventBackgroundColour(*event); colour && label) label->setBackgroundColor(*colour);
    if (auto colour = eventTextColour(*event)) setTitleColor(*colour, UIControlState::normal);
}

}  // namespace plexora
