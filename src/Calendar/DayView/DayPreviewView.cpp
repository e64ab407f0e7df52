#include "Calendar/DayView/DayPreviewView.h"

#include "Constants/ColorConstants.h"
#include "Constants/Strings.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/CalendarEvent.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"

#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/StringFormat.h"

#include <numbers>

namespace plexora {

using namespace UIKit;
namespace CalendarCore = RIRavaRodidirov::Reports;

namespace {

std::string dayPreviewTimeText(const std::string& entry) {
    Foundation::DateFormatter reader;
    reader.setLocale(Foundation::Locale("en"));
    reader.setDateFormat("h a");
    auto time = reader.date(entry);
    return time ? CalendarCore::time(*time, CalendarCore::TimeStyle::short_) : "";
}

std::string dayPreviewCountText(int count) {
    if (count == 0) return KQLocalizedString("ui.label.norecords");
    const auto written = Foundation::localizedStringWithFormat("%d", count);
    return written + " " + KQLocalizedString(count == 1 ? "ui.label.record" : "ui.label.records");
}

}  // namespace

DayPreviewView::DayPreviewView()
    : UIView(CGRect{}),
      m_timeLineView(UIView::make()),
      m_eventsDisplayLabel(UIView::make<UILabel>()),
      m_showMoreLabel(UIView::make<UILabel>()) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& more = *m_showMoreLabel;
    more.setTranslatesAutoresizingMaskIntoConstraints(false);
    more.setFont(FontManager::shared().customFont(DayViewConstants::showMoreFontSize, UIFontWeight::regular));
    more.setTextAlignment(NSTextAlignment::center);
    more.setNumberOfLines(1);
    more.setTextColor(tintColor());
    addSubview(m_showMoreLabel);
    activateConstraints({
        horizontalEdgesEqual(more, *this),
        {more.bottomAnchor().constraintEqualTo(bottomAnchor()),
         more.heightAnchor().constraintEqualToConstant(DayViewConstants::showMoreHeight)},
    });

    auto& column = *m_timeLineView;
    column.setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_timeLineView);
    NSLayoutConstraint::activate({
        column.leadingAnchor().constraintEqualTo(leadingAnchor()),
        column.widthAnchor().constraintEqualToConstant(70),
        column.topAnchor().constraintEqualTo(topAnchor(), 10),
        column.bottomAnchor().constraintEqualTo(more.topAnchor()),
    });
    const char* entries[] = {"12 AM", " . . . ", "12 AM"};
    for (int i = 0; i < 3; ++i) {
        auto label = UIView::make<UILabel>();
        label->setTranslatesAutoresizingMaskIntoConstraints(false);
        label->setFont(FontManager::shared().customFont(13, UIFontWeight::regular));
        label->setTextAlignment(NSTextAlignment::center);
        label->setNumberOfLines(0);
        label->setText(i == 1 ? std::string(entries[i]) : dayPreviewTimeText(entries[i]));
        column.addSubview(label);
        m_timeLabels.push_back(label);
    }
    auto& first = *m_timeLabels[0];
    auto& dots = *m_timeLabels[1];
    auto& last = *m_timeLabels[2];
    dots.setTransform(CGAffineTransform::makeRotation(std::numbers::pi / 2));
    activateConstraints({
        horizontalEdgesEqual(first, column),
        {first.topAnchor().constraintEqualTo(column.topAnchor())},
        centersEqual(dots, column),
        horizontalEdgesEqual(last, column),
        {last.bottomAnchor().constraintEqualTo(column.bottomAnchor())},
    });

    auto& count = *m_eventsDisplayLabel;
    count.setTranslatesAutoresizingMaskIntoConstraints(false);
    count.setFont(FontManager::shared().customFont(DayViewConstants::previewEventsCountLabelFontSize,
                                                   UIFontWeight::regular));
    count.setBackgroundColor(tintColor());
    count.setTextAlignment(NSTextAlignment::center);
    count.setTextColor(ColorConstants::white());
    count.setNumberOfLines(1);
    count.layer().setCornerRadius(2);
    count.setClipsToBounds(true);
    addSubview(m_eventsDisplayLabel);
    NSLayoutConstraint::activate({
        count.leadingAnchor().constraintEqualTo(column.trailingAnchor()),
        count.topAnchor().constraintEqualTo(topAnchor(), 10),
        count.bottomAnchor().constraintEqualTo(more.topAnchor()),
        count.trailingAnchor().constraintEqualTo(trailingAnchor(), -2),
    });
    setBackgroundColor(ColorConstants::secondaryGroupedBackground());
    showCount(0);
}

DayPreviewView::~DayPreviewView() = default;

void DayPreviewView::refresh(const DayViewDataSource& dataSource) {
    showCount(dataSource.previewEventsCount());
}

void DayPreviewView::showCount(int count) {
    m_eventsDisplayLabel->setText(dayPreviewCountText(count));
    // The collapsed day shows none of its records: all of them are "more".
    // A day without any has nothing more to show, and for a lone record the
    // pill already says all a "1 more" would.
    m_showMoreLabel->setText(count > 1 ? Strings::calendarLabelShowmore(count) : std::string());
    m_showMoreLabel->setHidden(count <= 1);
}

void DayPreviewView::tintColorDidChange() {
    UIView::tintColorDidChange();
    m_eventsDisplayLabel->setBackgroundColor(tintColor());
    m_showMoreLabel->setTextColor(tintColor());
}

}  // namespace plexora
