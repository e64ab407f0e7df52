/*
 * Turns a field's text into a wheel position and the wheel's position back into text. reload()
 * prepares the binding, formatter and allowed days, then setText() places the wheel and
 * valueChanged() settles it on an allowed day and reports it. A turn of the wheel enters through
 * wheelTurned() and ends in the same valueChanged(). m_givenText decides which text goes out:
 * while it is set, dateString() returns it untouched instead of formatting the wheel's date.
 */
#include "Form/Pickers/DatePicker.h"

#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/Pickers/DateFormat+TwoDigitYear.h"
#include "Form/Pickers/PickerAccessoryItem.h"
#include "Form/Pickers/PickerAccessoryView.h"
#include "Form/Pickers/PickerColorConstants.h"
#include "Form/Pickers/PickerUtil.h"
#include "Utilities/Translator.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"

namespace plexora {

using Foundation::CalendarComponent;

std::shared_ptr<DatePicker> DatePicker::make(UIKit::CGRect frame, bool requiresAccessory) {
    auto picker = std::make_shared<DatePicker>(frame, requiresAccessory);
    // The action is attached here because it needs the shared pointer, which does not exist yet
    // inside the constructor; without it a turn would never reach wheelTurned().
    picker->addTarget(picker, &DatePicker::wheelTurned, UIKit::UIControlEvents::valueChanged);
    return picker;
}

DatePicker::DatePicker(UIKit::CGRect frame, bool requiresAccessory)
    : UIKit::UIDatePicker(frame),
      m_requiresAccessory(requiresAccessory),
      m_allowedDays{Day::sunday,   Day::monday, Day::tuesday, Day::wednesday,
                    Day::thursday, Day::friday, Day::saturday} {
    setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleLeftMargin |
                        UIKit::UIViewAutoresizing::flexibleRightMargin);
    // The preferred style exists only from iOS 13.4, hence the version check.
    if (UIKit::systemVersionAtLeast(13, 4)) setPreferredDatePickerStyle(UIKit::UIDatePickerStyle::wheels);
    setBackgroundColor(FormDateTimeColorConstants::backgroundColor());
    setDatePickerMode(UIKit::UIDatePickerMode::date);
    setAccessibilityIdentifier("date_picker");
    // Its wheels show a date; a screen reader names the picker.
    setAccessibilityLabel(KQLocalizedString("form.label.date"));
}

DatePicker::~DatePicker() = default;

Foundation::DateFormatter& DatePicker::dateFormatter() {
    if (!m_dateFormatter) m_dateFormatter.emplace();
    return *m_dateFormatter;
}

const std::shared_ptr<PickerAccessoryView>& DatePicker::accessoryView() {
    if (!m_accessoryView) m_accessoryView = PickerAccessoryView::bar({}, rightItems());
    return m_accessoryView;
}

std::vector<std::shared_ptr<PickerAccessoryItem>> DatePicker::rightItems() {
    return PickerAccessoryItem::clearAndDone(std::static_pointer_cast<DatePicker>(sharedView()),
                                             showsClearButton());
}

void DatePicker::reload(const std::optional<std::string>& text, const FormatDetails& formatDetails,
                        std::weak_ptr<PickerDelegate> delegate,
                        const std::optional<std::vector<Day>>& allowedDays, PickerUserInfo userInfo) {
    // The binding, formatter and allowed days must be in place before setText(), which parses with
    // the formatter and ends by reporting to the delegate.
    m_binding.bind(std::move(delegate), std::move(userInfo));
    m_dateFormatter = pickerDateFormatter(formatDetails);
    setLocale(Foundation::Locale(formatDetails.locale));
    if (allowedDays) m_allowedDays = *allowedDays;
    // The bounds of an earlier field must not clamp this field's value.
    setMinimumDate(std::nullopt);
    setMaximumDate(std::nullopt);
    setText(text);
    // The wheel reaches as far as the field's own value, wherever it lies,
    // so that it shows that value rather than the nearest bound.
    auto maximum = maxDateForFormat(formatDetails.dateFormat);
    auto minimum = minDateForFormat(formatDetails.dateFormat);
    // Compared only after setText(), since date() must already be the parsed value, moved to an
    // allowed day where needed. Without a given text the wheel starts from now, so the bounds stay
    // as they are.
    if (m_givenText) {
        if (maximum && date() > *maximum) maximum = date();
        if (minimum && date() < *minimum) minimum = date();
    }
    setMaximumDate(maximum);
    setMinimumDate(minimum);
}

void DatePicker::setText(const std::optional<std::string>& text) {
    const bool hasValue = text && !text->empty();
    // Empty text counts as no value. Text the formatter cannot read also puts the wheel at the
    // current time, but it is still kept here, so dateString() goes on returning it.
    m_givenText = hasValue ? text : std::nullopt;
    setDate(
        hasValue ? dateFormatter().date(*text).value_or(Foundation::Date::now()) : Foundation::Date::now(),
        false);
    m_binding.offerClear(hasValue);
    // Follows offerClear() because rightItems() reads whether clear is shown. A picker that needs
    // no accessory skips this, so no bar is made for it here.
    if (m_requiresAccessory) accessoryView()->setItems({}, rightItems());
    // Setting the date in code does not fire the control's action, so the starting value is
    // settled and reported by hand.
    valueChanged();
}

void DatePicker::wheelTurned() {
    // Dropped before valueChanged(), so that the report already carries the wheel's date.
    m_givenText.reset();
    valueChanged();
}

// Searches only the picked month: the closest allowed day before the pick wins, otherwise the
// first one after it. With only Mondays allowed, Wednesday 15 May 2024 moves back to the 13th,
// while Wednesday 1 May has no Monday before it and moves on to the 6th.
void DatePicker::valueChanged() {
    const auto calendar = Foundation::Calendar::current();
    const auto picked = date();
    const auto parts = calendar.dateComponents(
        {CalendarComponent::year, CalendarComponent::month, CalendarComponent::day}, picked);
    Foundation::DateComponents monthStart;
    monthStart.year = parts.year;
    monthStart.month = parts.month;
    const auto firstOfMonth = calendar.date(monthStart);
    const auto days = firstOfMonth
                          ? calendar.range(CalendarComponent::day, CalendarComponent::month, *firstOfMonth)
                          : std::nullopt;
    if (firstOfMonth && days && parts.day) {
        const int pickedDay = *parts.day;
        std::optional<int> lastAllowedBefore;
        std::optional<int> target;
        bool pickedAllowed = false;
        // The upper bound is exclusive: a month of 31 days runs from 1 up to, but not including,
        // 32.
        for (int day = days->lowerBound; day < days->upperBound; ++day) {
            const bool allowed = PickerUtil::allow(day, m_allowedDays, picked);
            if (day < pickedDay) {
                if (allowed) lastAllowedBefore = day;
            } else if (day == pickedDay) {
                pickedAllowed = allowed;
                if (allowed) break;
                if (lastAllowedBefore) {
                    target = lastAllowedBefore;
                    break;
                }
            } else if (allowed) {
                target = day;
                break;
            }
        }
        // If no day of the month is allowed, target stays empty and the pick is left where it is.
        if (!pickedAllowed && target) {
            Foundation::DateComponents moved;
            moved.year = parts.year;
            moved.month = parts.month;
            moved.day = *target;
            if (auto movedDate = calendar.date(moved)) setDate(*movedDate, false);
        }
    }
    m_binding.reportChange(date(), dateString());
}

std::string DatePicker::dateString() {
    if (m_givenText) return *m_givenText;
    return dateFormatter().string(date());
}

void DatePicker::doneClicked() {
    m_binding.reportDone(dateString());
}

void DatePicker::clearClicked() {
    m_binding.reportClear();
}

}  // namespace plexora
