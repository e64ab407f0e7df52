/*
 * Draws one day from a date and a few flags that its owner sets. Changing a flag or the date
 * recolours nothing by itself: the owner calls refreshView afterwards, or asks for the updated
 * colours and applies them.
 */
#include "Calendar/MonthView/MonthViewCell.h"

#include "Calendar/Shared/CalendarConstants.h"
#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;
namespace Dates = RIRavaRodidirov::Reports::CalendarDates;

namespace {

UIColor monthLabelColor() {
    return ColorConstants::label().value_or(UIColor::black());
}

}  // namespace

// The views are built once and kept through reuse. The disc's width, 30 or 35, is fixed here for
// the cell's life.
MonthViewCell::MonthViewCell(std::string reuseIdentifier)
    : UICollectionViewCell(std::move(reuseIdentifier)),
      m_selectionWidth(DeviceType::isCompactPhone() ? 30 : 35),
      m_separator(UIView::make()),
      m_selectionView(UIView::make()),
      m_dateLabel(UIView::make<UILabel>()),
      m_dottedLabel(UIView::make<UILabel>()) {
    // The order is the stacking order: the disc is added before the number and the dot, so it lies
    // behind them.
    for (const auto& view : {m_separator, m_selectionView, std::shared_ptr<UIView>(m_dateLabel),
                             std::shared_ptr<UIView>(m_dottedLabel)}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Taps anywhere on the day select it.
        view->setUserInteractionEnabled(false);
        contentView().addSubview(view);
    }
    m_separator->setBackgroundColor(UIColor::separator());
    m_dateLabel->setTextAlignment(NSTextAlignment::center);
    m_dateLabel->setFont(FontManager::shared().customFont(15, UIFontWeight::regular));
    m_dottedLabel->setHidden(true);
    m_dottedLabel->setBackgroundColor(monthLabelColor());
    // A label's background follows its corner radius only when clipped; otherwise the dot would be
    // square.
    m_dottedLabel->setClipsToBounds(true);
    // The dot spans 8 to 11 points below the centre, within the disc's radius of 15 or 17.5, which
    // is why it turns white on selection.
    activateConstraints({
        horizontalEdgesEqual(*m_separator, *this),
        {m_separator->bottomAnchor().constraintEqualTo(bottomAnchor()),
         m_separator->heightAnchor().constraintEqualToConstant(0.5)},
        centersEqual(*m_selectionView, *this),
        sizeEqualToConstant(*m_selectionView, {m_selectionWidth, m_selectionWidth}),
        edgesEqual(*m_dateLabel, *this),
        {m_dottedLabel->centerXAnchor().constraintEqualTo(centerXAnchor()),
         m_dottedLabel->topAnchor().constraintEqualTo(m_dateLabel->centerYAnchor(), 8)},
        sizeEqualToConstant(*m_dottedLabel, {dottedLabelWidth, dottedLabelWidth}),
    });
    addGestureRecognizer(std::make_shared<UILongPressGestureRecognizer>([this](UIGestureRecognizer& gesture) {
        // Reports once, when the finger lifts; a cancelled press reports nothing.
        if (gesture.state() == UIGestureRecognizerState::ended && onLongPressCompletion)
            onLongPressCompletion();
    }));
}

MonthViewCell::~MonthViewCell() = default;

// No date empties the label, so a reused cell does not keep an old number.
void MonthViewCell::setDate(std::optional<Foundation::Date> date) {
    m_date = date;
    m_dateLabel->setText(date ? std::optional<std::string>(Dates::shownString(*date, "d")) : std::nullopt);
}

bool MonthViewCell::isToday() const {
    return m_date && Dates::isToday(*m_date);
}

void MonthViewCell::refreshView() {
    m_selectionView->setBackgroundColor(showsSelection() ? tintColor() : UIColor::clear());
    m_dateLabel->setTextColor(updatedDateColor());
    m_dottedLabel->setBackgroundColor(updatedDottedColor());
}

// The order decides: today, seen on a neighbouring month's page, takes the other-month colour and
// not the tint.
UIColor MonthViewCell::updatedDateColor() const {
    if (showsSelection()) return UIColor::white();
    if (isDisabled) return MonthViewConstants::otherMonthDateTextColor();
    if (isToday()) return tintColor();
    return monthLabelColor();
}

// isDisabled plays no part here, so a day of another month keeps a full-strength dot.
UIColor MonthViewCell::updatedDottedColor() const {
    if (showsSelection()) return UIColor::white();
    if (isToday()) return tintColor();
    return monthLabelColor();
}

// Half the width makes a circle: 1.5 for the dot, 17.5 for a disc of 35.
void MonthViewCell::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    m_dottedLabel->layer().setCornerRadius(dottedLabelWidth * 0.5);
    m_selectionView->layer().setCornerRadius(m_selectionWidth * 0.5);
}

// The tint was copied into the colours when they were set, so they have to be worked out again.
void MonthViewCell::tintColorDidChange() {
    UICollectionViewCell::tintColorDidChange();
    refreshView();
}

}  // namespace plexora
