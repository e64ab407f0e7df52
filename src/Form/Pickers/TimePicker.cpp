/*
 * Drives a wheel view from a TimeSourceModel and reports the result through a PickerBinding. Both
 * reload overloads bind the delegate and choose the formatter, then meet in setUp, which builds a
 * new model and refreshes the bar. The wheel reads its rows from that model through the
 * data-source methods, and a turn comes back through didSelectRow. Until a model exists, these
 * methods answer with empty defaults.
 */
#include "Form/Pickers/TimePicker.h"

#include "Form/Pickers/DateFormat+TwoDigitYear.h"
#include "Form/Pickers/PickerAccessoryItem.h"
#include "Form/Pickers/PickerAccessoryView.h"
#include "Form/Pickers/PickerColorConstants.h"

namespace plexora {

std::shared_ptr<TimePicker> TimePicker::make(UIKit::CGRect frame, bool requiresAccessory) {
    auto picker = std::make_shared<TimePicker>(frame, requiresAccessory);
    // The picker is its own data source and delegate. This is done here because a constructor has
    // no shared pointer to itself yet.
    picker->setDataSource(std::static_pointer_cast<UIKit::UIPickerViewDataSource>(picker));
    picker->setDelegate(std::static_pointer_cast<UIKit::UIPickerViewDelegate>(picker));
    return picker;
}

TimePicker::TimePicker(UIKit::CGRect frame, bool requiresAccessory)
    : UIKit::UIPickerView(frame), m_requiresAccessory(requiresAccessory) {
    setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleLeftMargin |
                        UIKit::UIViewAutoresizing::flexibleRightMargin);
    setBackgroundColor(FormDateTimeColorConstants::backgroundColor());
    setAccessibilityIdentifier("time_picker");
}

TimePicker::~TimePicker() = default;

Foundation::DateFormatter& TimePicker::timeFormatter() {
    if (!m_timeFormatter) m_timeFormatter.emplace();
    return *m_timeFormatter;
}

const std::shared_ptr<PickerAccessoryView>& TimePicker::accessoryView() {
    // The bar is built with the clear setting of this moment; later set-ups re-bind its items.
    if (!m_accessoryView) m_accessoryView = PickerAccessoryView::bar({}, rightItems());
    return m_accessoryView;
}

std::vector<std::shared_ptr<PickerAccessoryItem>> TimePicker::rightItems() {
    return PickerAccessoryItem::clearAndDone(std::static_pointer_cast<TimePicker>(sharedView()),
                                             showsClearButton());
}

void TimePicker::reload(const std::optional<std::string>& text, const FormatDetails& formatDetails,
                        const std::optional<AllowedTime>& allowedTime, int minuteInterval,
                        std::weak_ptr<PickerDelegate> delegate, PickerUserInfo userInfo) {
    // Binding and formatter come before setUp, which asks the delegate about clear and parses the
    // text with this formatter.
    m_binding.bind(std::move(delegate), std::move(userInfo));
    m_timeFormatter = pickerTimeFormatter(formatDetails);
    setUp(text, std::nullopt, allowedTime, formatDetails, minuteInterval);
}

void TimePicker::reload(Foundation::Date date, const FormatDetails& formatDetails,
                        std::weak_ptr<PickerDelegate> delegate) {
    m_binding.bind(std::move(delegate), std::nullopt);
    m_timeFormatter = pickerTimeFormatter(formatDetails);
    setUp(std::nullopt, date, std::nullopt, formatDetails, 1);
}

void TimePicker::setUp(const std::optional<std::string>& text, std::optional<Foundation::Date> date,
                       const std::optional<AllowedTime>& allowedTime, const FormatDetails& formatDetails,
                       int minuteInterval) {
    // An instant offers no clear; a field's text does when it holds a value.
    const bool hasValue = !date && text && !text->empty();
    // Stays empty for an instant or an empty field, so turned() is then true from the start.
    m_givenText = hasValue ? text : std::nullopt;
    Foundation::Date start = Foundation::Date::now();
    if (date)
        start = *date;
    else if (hasValue)
        start = timeFormatter().date(*text).value_or(Foundation::Date::now());
    auto self = std::static_pointer_cast<TimePicker>(sharedView());
    m_timeSourceModel =
        std::make_shared<TimeSourceModel>(start, formatDetails, minuteInterval,
                                          std::static_pointer_cast<TimeSourceDelegate>(self), allowedTime);
    // Must precede rightItems() below, which reads the clear setting decided here.
    m_binding.offerClear(hasValue);
    // The new model is already stored at this point, because reloading the wheels reads
    // m_timeSourceModel through the data-source methods.
    m_timeSourceModel->reload();
    if (m_requiresAccessory) accessoryView()->setItems({}, rightItems());
}

std::string TimePicker::timeString() const {
    // Returns the original text unformatted, so pressing done without turning a wheel reports
    // exactly what the field held.
    if (m_givenText) return *m_givenText;
    return m_timeSourceModel ? m_timeSourceModel->timeString() : "";
}

void TimePicker::doneClicked() {
    // Before the first reload there is no time to report, so done does nothing.
    if (m_timeSourceModel) m_binding.reportDone(timeString());
}

void TimePicker::clearClicked() {
    m_binding.reportClear();
}

int TimePicker::numberOfComponents(UIKit::UIPickerView&) {
    return m_timeSourceModel ? m_timeSourceModel->numberOfComponents() : 0;
}

int TimePicker::numberOfRowsInComponent(UIKit::UIPickerView&, int component) {
    return m_timeSourceModel ? m_timeSourceModel->numberOfItems(component) : 0;
}

std::optional<UIKit::NSAttributedString> TimePicker::attributedTitleForRow(UIKit::UIPickerView&, int row,
                                                                           int component) {
    if (!m_timeSourceModel) return std::nullopt;
    return UIKit::NSAttributedString(m_timeSourceModel->itemTitle(row, component));
}

UIKit::CGFloat TimePicker::widthForComponent(UIKit::UIPickerView&, int component) {
    return m_timeSourceModel ? m_timeSourceModel->width(component) : 40;
}

void TimePicker::didSelectRow(UIKit::UIPickerView&, int row, int component) {
    if (!m_timeSourceModel) return;
    // Dropped before the change is reported, so a delegate that calls timeString() in response
    // gets the new time and not the old text.
    m_givenText.reset();
    m_timeSourceModel->didSelect(row, component);
    // When the model has no time to give, the current instant stands in for the date, while the
    // string still comes from the model.
    m_binding.reportChange(m_timeSourceModel->time().value_or(Foundation::Date::now()),
                           m_timeSourceModel->timeString());
}

void TimePicker::reloadTimeComponents() {
    reloadAllComponents();
}

void TimePicker::selectTimeRow(int row, int component, bool animated) {
    // Selecting a row from code does not trigger didSelectRow in UIKit, so placing the wheels
    // leaves m_givenText in place and sends no change report.
    selectRow(row, component, animated);
}

}  // namespace plexora
