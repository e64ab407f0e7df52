/*
 * Joins a date wheel and a time wheel into one date-time value. reload() splits the field's text,
 * hands each half to its wheel and registers this view as the delegate of both, so their changes
 * come back through pickerValueChanged() and retitle the bar's switches. Each wheel has a shown
 * and a hidden constraint, of which one is active at a time; slide() and setDefaults() swap them,
 * and m_mode tells the bar which switch is selected. The outer delegate hears from here only about
 * done and clear.
 */
#include "Form/Pickers/DateTimePicker.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Pickers/DateFormat+TwoDigitYear.h"
#include "Form/Pickers/DatePicker.h"
#include "Form/Pickers/PickerAccessoryItem.h"
#include "Form/Pickers/PickerAccessoryView.h"
#include "Form/Pickers/PickerColorConstants.h"
#include "Form/Pickers/TimePicker.h"

#include "Base/WeakCallback.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/TimeZone.h"
#include "UIKit/NSLayoutConstraint.h"

namespace plexora {

using UIKit::NSLayoutConstraint;

std::shared_ptr<DateTimePicker> DateTimePicker::make(UIKit::CGRect frame) {
    auto picker = std::make_shared<DateTimePicker>(frame);
    // The constructor alone leaves the view without wheels and its places without constraints,
    // which setDefaults() and slide() dereference or activate.
    picker->configure();
    return picker;
}

DateTimePicker::DateTimePicker(UIKit::CGRect frame) : UIKit::UIView(frame) {
    // The hidden wheel stands right beside this view, so clipping is what keeps it out of sight.
    setClipsToBounds(true);
    setAutoresizingMask(UIKit::UIViewAutoresizing(63));
    setBackgroundColor(FormDateTimeColorConstants::backgroundColor());
}

DateTimePicker::~DateTimePicker() = default;

void DateTimePicker::configure() {
    // These getters create the wheels; the lines below use the members directly and rely on that.
    addSubview(timePicker());
    addSubview(datePicker());
    // The date wheel hides beyond the leading edge and the time wheel beyond the trailing one.
    // Both are as wide as this view, so a hidden wheel lies entirely outside it.
    m_datePlace = {m_datePicker->trailingAnchor().constraintEqualTo(trailingAnchor()),
                   m_datePicker->trailingAnchor().constraintEqualTo(leadingAnchor())};
    m_timePlace = {m_timePicker->leadingAnchor().constraintEqualTo(leadingAnchor()),
                   m_timePicker->leadingAnchor().constraintEqualTo(trailingAnchor())};
    NSLayoutConstraint::activate({m_datePlace.shown, m_timePlace.hidden});
    activateConstraints({verticalEdgesEqual(*m_timePicker, *this),
                         {m_timePicker->widthAnchor().constraintEqualTo(widthAnchor())},
                         verticalEdgesEqual(*m_datePicker, *this),
                         {m_datePicker->widthAnchor().constraintEqualTo(widthAnchor())}});
}

const std::shared_ptr<DatePicker>& DateTimePicker::datePicker() {
    if (!m_datePicker) {
        // False because this view carries the bar for both wheels.
        m_datePicker = DatePicker::make(UIKit::CGRect{}, false);
        m_datePicker->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_datePicker;
}

const std::shared_ptr<TimePicker>& DateTimePicker::timePicker() {
    if (!m_timePicker) {
        m_timePicker = TimePicker::make(UIKit::CGRect{}, false);
        m_timePicker->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_timePicker;
}

const std::shared_ptr<PickerAccessoryView>& DateTimePicker::accessoryView() {
    if (!m_accessoryView) m_accessoryView = PickerAccessoryView::bar(leftItems(), rightItems());
    return m_accessoryView;
}

std::vector<std::shared_ptr<PickerAccessoryItem>> DateTimePicker::rightItems() {
    return PickerAccessoryItem::clearAndDone(std::static_pointer_cast<DateTimePicker>(sharedView()),
                                             showsClearButton());
}

std::vector<std::shared_ptr<PickerAccessoryItem>> DateTimePicker::leftItems() {
    auto self = std::static_pointer_cast<DateTimePicker>(sharedView());
    return {PickerAccessoryItem::make(PickerAccessoryItem::Type::custom(dateString()), m_mode == Mode::date,
                                      self, &DateTimePicker::dateClicked, false),
            PickerAccessoryItem::make(PickerAccessoryItem::Type::custom(timeString()), m_mode == Mode::time,
                                      self, &DateTimePicker::timeClicked, false)};
}

void DateTimePicker::reloadItems() {
    accessoryView()->setItems(leftItems(), rightItems());
}

std::pair<std::string, std::string> DateTimePicker::separate(const std::string& dateTimeString,
                                                             const FormatDetails& formatDetails) {
    // Split as a wall clock in UTC, which has no hour to skip: an hour the
    // device's clock skips must reach the wheels as written, not moved.
    const auto utc = Foundation::TimeZone::utc();
    // With the formats dd/MM/yyyy and HH:mm, "05/03/2024 14:30" comes out as "05/03/2024" and
    // "14:30". The pattern without a blank is tried first.
    auto joined = pickerDateTimeFormatter(formatDetails);
    joined.setTimeZone(utc);
    auto instant = joined.date(dateTimeString);
    if (!instant) {
        // What done writes: the two texts joined by one blank.
        joined.setDateFormat(formatDetails.dateFormat + " " + formatDetails.timeFormat());
        instant = joined.date(dateTimeString);
    }
    if (!instant) return {};
    auto date = pickerDateFormatter(formatDetails);
    auto time = pickerTimeFormatter(formatDetails);
    // The halves must be written in the same zone the text was read in, or the device's offset
    // would shift the hour and perhaps the day.
    date.setTimeZone(utc);
    time.setTimeZone(utc);
    return {date.string(*instant), time.string(*instant)};
}

void DateTimePicker::reload(const std::optional<std::string>& text, const FormatDetails& formatDetails,
                            std::weak_ptr<PickerDelegate> delegate,
                            const std::optional<std::vector<Day>>& allowedDays,
                            const std::optional<AllowedTime>& allowedTime, int minuteInterval,
                            PickerUserInfo userInfo) {
    m_binding.bind(std::move(delegate), std::move(userInfo));
    m_givenText = text && !text->empty() ? text : std::nullopt;
    const auto [dateText, timeText] = separate(text.value_or(""), formatDetails);
    auto self = std::static_pointer_cast<DateTimePicker>(sharedView());
    // The date wheel reports its starting value during this call, so reloadItems() can run before
    // the time wheel has its new text; setDefaults() rebuilds the titles at the end. The inner
    // wheels get no user info, as the caller's stays in m_binding. The binding takes its delegate
    // as a weak pointer, so passing this view does not make the wheel its owner.
    datePicker()->reload(dateText, formatDetails, std::static_pointer_cast<PickerDelegate>(self), allowedDays,
                         std::nullopt);
    timePicker()->reload(timeText, formatDetails, allowedTime, minuteInterval,
                         std::static_pointer_cast<PickerDelegate>(self), std::nullopt);
    // Must come before setDefaults(), whose reloadItems() reads whether clear is shown.
    m_binding.offerClear(text && !text->empty());
    setDefaults();
}

void DateTimePicker::setDefaults() {
    // The old positions are released first, because a shown and a hidden constraint of the same
    // wheel contradict each other. Nothing is laid out inside an animation here.
    NSLayoutConstraint::deactivate({m_timePlace.shown, m_datePlace.hidden});
    NSLayoutConstraint::activate({m_timePlace.hidden, m_datePlace.shown});
    m_mode = Mode::date;
    reloadItems();
}

void DateTimePicker::dateClicked() {
    // Set before reloadItems(), which marks the selected switch from m_mode.
    m_mode = Mode::date;
    showDatePicker();
    reloadItems();
}

void DateTimePicker::timeClicked() {
    m_mode = Mode::time;
    showTimePicker();
    reloadItems();
}

void DateTimePicker::showTimePicker() {
    slide(m_datePlace, m_timePlace);
}

void DateTimePicker::showDatePicker() {
    slide(m_timePlace, m_datePlace);
}

void DateTimePicker::slide(const Place& leaving, const Place& coming) {
    // Each wheel's active constraint is released before its opposite is switched on, so the two
    // never hold at once.
    leaving.shown->setActive(false);
    leaving.hidden->setActive(true);
    coming.hidden->setActive(false);
    coming.shown->setActive(true);
    std::weak_ptr<UIView> weak = sharedView();
    // Swapping constraints moves nothing by itself; the layout pass inside the animation turns it
    // into a slide. The weak pointer keeps the animation from holding on to the view.
    UIView::animate(0.3, Base::weakCallback(weak, [](UIView& self) { self.layoutIfNeeded(); }));
}

std::string DateTimePicker::dateString() {
    return datePicker()->dateString();
}

std::string DateTimePicker::timeString() {
    return timePicker()->timeString();
}

std::string DateTimePicker::dateTimeString() {
    if (m_givenText && !datePicker()->turned() && !timePicker()->turned()) return *m_givenText;
    // The blank matches the second pattern separate() tries, so a text built here can be split
    // again on a later reload.
    return dateString() + " " + timeString();
}

void DateTimePicker::doneClicked() {
    m_binding.reportDone(dateTimeString());
}

void DateTimePicker::clearClicked() {
    m_binding.reportClear();
}

// The inner wheels are made without an accessory and the bar's buttons act on this view, so their
// done and clear need no handling.
void DateTimePicker::pickerDonePressed(const std::string&, const PickerUserInfo&) {}

void DateTimePicker::pickerClearPressed(const PickerUserInfo&) {}

void DateTimePicker::pickerValueChanged(Foundation::Date, const std::string&, const PickerUserInfo&) {
    // The new date or time text is the title of a switch, so the items are built anew.
    reloadItems();
}

}  // namespace plexora
