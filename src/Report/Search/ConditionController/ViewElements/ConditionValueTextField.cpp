/*
 * Runs a text field that acts as its own UIKit delegate and gathers typed and picked edits in
 * textFieldDidChange, which passes them to the weakly held conditionValueDelegate.
 * setConditionKeyboardType stores the kind, then puts up either a system keyboard or a picker as
 * input view; the guards against typing and pasting read that stored kind. Pickers, bar and bar
 * keys are built on first request and kept for the field's life. Whatever the pickers write goes
 * through setText and is then reported by hand.
 */
#include "Report/Search/ConditionController/ViewElements/ConditionValueTextField.h"

#include "Constants/ColorConstants.h"
#include "Form/Pickers/PickerColorConstants.h"
#include "Form/Pickers/TimePicker.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIDatePicker.h"
#include "UIKit/UIToolbar.h"

namespace plexora {

using namespace UIKit;

ConditionValueTextFieldDelegate::~ConditionValueTextFieldDelegate() = default;

namespace {

// Fixes the locale to English so that month names don't follow the device language. The time zone
// is left at the formatter's default.
Foundation::DateFormatter englishFormatter(const char* pattern) {
    Foundation::DateFormatter formatter;
    formatter.setLocale(Foundation::Locale("en"));
    formatter.setDateFormat(pattern);
    return formatter;
}

}  // namespace

// Registration takes a shared pointer to the field, which doesn't exist yet inside the
// constructor, so it happens here. A field built with the bare constructor has neither its
// delegate nor the editingChanged target, and typed changes would not reach the owner.
std::shared_ptr<ConditionValueTextField> ConditionValueTextField::make() {
    auto field = std::make_shared<ConditionValueTextField>();
    field->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(field));
    field->addTarget(field, &ConditionValueTextField::textFieldDidChange, UIControlEvents::editingChanged);
    return field;
}

ConditionValueTextField::ConditionValueTextField() = default;
ConditionValueTextField::~ConditionValueTextField() = default;

std::shared_ptr<ConditionValueTextField> ConditionValueTextField::self() {
    return std::static_pointer_cast<ConditionValueTextField>(sharedView());
}

void ConditionValueTextField::setConditionKeyboardType(std::optional<SearchKeyboardType> kind) {
    // Stored before a picker is built: building one notifies the owner, who may read
    // conditionKeyboardType() from that callback.
    m_kind = std::move(kind);
    // Cleared first, so that going from a picker kind to a keyboard kind doesn't leave the old
    // picker up.
    setInputView(nullptr);
    // Has to return here, since the switch below dereferences m_kind.
    if (!m_kind) {
        setKeyboardType(UIKeyboardType::default_);
        return;
    }
    using Kind = SearchKeyboardType::Kind;
    switch (m_kind->kind) {
        case Kind::text:
        case Kind::number:
        case Kind::email:
        case Kind::url: {
            const UIKeyboardType types[] = {UIKeyboardType::default_, UIKeyboardType::numbersAndPunctuation,
                                            UIKeyboardType::emailAddress, UIKeyboardType::URL};
            // The index must follow the order of the table above: number gives 1, which is
            // numbersAndPunctuation. The last arm stands for url, so another kind added to these
            // case labels would get the URL keyboard unless it has an arm of its own.
            const int at = m_kind->kind == Kind::text     ? 0
                           : m_kind->kind == Kind::number ? 1
                           : m_kind->kind == Kind::email  ? 2
                                                          : 3;
            setKeyboardType(types[at]);
            setClearButtonMode(UITextFieldViewMode::whileEditing);
            return;
        }
        case Kind::date:
            setInputView(datePickerView());
            break;
        case Kind::date_time:
            setInputView(dateTimePickerView());
            break;
        case Kind::time: {
            // Comes before the reload because this call creates m_timePicker, which is
            // dereferenced below.
            setInputView(timePickerView());
            // Weak, because the field owns the picker that is handed this reference.
            std::weak_ptr<PickerDelegate> me = std::static_pointer_cast<PickerDelegate>(self());
            // Runs each time the kind is set, so the time picker takes up the current text and
            // format even when it was built earlier.
            m_timePicker->reload(std::optional<std::string>(text()), m_kind->format, std::nullopt, 1, me,
                                 std::nullopt);
            break;
        }
    }
    // The date, date_time and time cases break to here, while the keyboard kinds have already
    // returned.
    applyAccessoryBar();
    setClearButtonMode(UITextFieldViewMode::never);
}

// An empty title on the return key means no bar at all. The key is built for this test, ahead of
// the bar that will hold it.
void ConditionValueTextField::applyAccessoryBar() {
    setInputAccessoryView(toolBarReturnKey()->title().empty() ? nullptr
                                                              : std::static_pointer_cast<UIView>(toolBar()));
}

// Shared by the date and the date-and-time picker; withTime selects the mode, the pattern and the
// handler together, so the three have to stay in step.
std::shared_ptr<UIDatePicker> ConditionValueTextField::makeDatePicker(bool withTime) {
    auto picker = UIView::make<UIDatePicker>();
    picker->setDatePickerMode(withTime ? UIDatePickerMode::dateAndTime : UIDatePickerMode::date);
    picker->setPreferredDatePickerStyle(UIDatePickerStyle::wheels);
    picker->setLocale(Foundation::Locale("en"));
    picker->setBackgroundColor(ColorConstants::background());
    // The field keeps the picker and the picker keeps its handler, so a strong reference here
    // would close a cycle and neither would be freed.
    std::weak_ptr<ConditionValueTextField> weak = self();
    picker->addHandler(Base::weakCallback(weak,
                                          [withTime](ConditionValueTextField& field, UIControl&) {
                                              if (withTime) {
                                                  field.dateTimePickerDidChange();
                                              } else {
                                                  field.datePickerDidChange();
                                              }
                                          }),
                       UIControlEvents::valueChanged);
    // The starting value when the text doesn't parse in the pattern, as with an empty field. Text
    // that parses replaces it on the lines below.
    picker->setDate(Foundation::Date::now());
    Foundation::DateFormatter parser;
    parser.setDateFormat(withTime ? searchDateTimePattern : searchDatePattern);
    if (auto parsed = parser.date(text())) picker->setDate(*parsed);
    return picker;
}

// The first call also tells the owner of a change, although the text is as it was. The member is
// assigned before that, so an owner asking for the picker from its callback gets this one instead
// of starting a second build.
const std::shared_ptr<UIDatePicker>& ConditionValueTextField::datePickerView() {
    if (!m_datePicker) {
        m_datePicker = makeDatePicker(false);
        textFieldDidChange();
    }
    return m_datePicker;
}

const std::shared_ptr<UIDatePicker>& ConditionValueTextField::dateTimePickerView() {
    if (!m_dateTimePicker) {
        m_dateTimePicker = makeDatePicker(true);
        textFieldDidChange();
    }
    return m_dateTimePicker;
}

// Builds the picker without text, format or delegate; setConditionKeyboardType supplies these
// through reload.
const std::shared_ptr<TimePicker>& ConditionValueTextField::timePickerView() {
    if (!m_timePicker) {
        m_timePicker = TimePicker::make(CGRect{}, false);
        textFieldDidChange();
    }
    return m_timePicker;
}

const std::shared_ptr<UIToolbar>& ConditionValueTextField::toolBar() {
    if (!m_toolBar) {
        m_toolBar = UIView::make<UIToolbar>(CGRect{{0, 0}, {200, 44}});
        m_toolBar->setTintColor(tintColor());
        m_toolBar->setBarTintColor(ColorConstants::background());
        // The flexible space pushes the two keys to opposite ends. The bar holds the same key
        // objects the getters return, so a tint set on them later shows here.
        m_toolBar->setItems({toolBarRemoveKey(), UIBarButtonItem::flexibleSpace(), toolBarReturnKey()},
                            false);
    }
    return m_toolBar;
}

namespace {

// Builds a key whose tap calls the given member function on the field, provided the field still
// exists. The reference is weak because the field owns its keys.
std::shared_ptr<UIBarButtonItem> barKey(const std::weak_ptr<ConditionValueTextField>& weak,
                                        void (ConditionValueTextField::*action)()) {
    auto key = UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.done"), UIBarButtonItemStyle::plain,
        Base::weakCallback(weak, [action](auto& field, UIBarButtonItem&) { ((field).*action)(); }));
    const auto font = FontManager::shared().customFont(12, UIFontWeight::regular);
    // UIKit keeps title attributes per control state, so the font is set for both and the title
    // looks the same while pressed.
    for (auto state : {UIControlState::normal, UIControlState::highlighted})
        key->setTitleTextAttributes({{std::string(NSAttributedStringKey::font), font}}, state);
    return key;
}

}  // namespace

const std::shared_ptr<UIBarButtonItem>& ConditionValueTextField::toolBarReturnKey() {
    if (!m_returnKey) m_returnKey = barKey(self(), &ConditionValueTextField::returnKeyTapped);
    return m_returnKey;
}

const std::shared_ptr<UIBarButtonItem>& ConditionValueTextField::toolBarRemoveKey() {
    if (!m_removeKey) m_removeKey = barKey(self(), &ConditionValueTextField::removeButtonTapped);
    return m_removeKey;
}

// Typed kinds, and a field without a kind, allow any action. Names are compared whole, colon
// included, so "copy" would not match "copy:".
bool ConditionValueTextField::canPerformAction(std::string_view action) const {
    if (!isPickerKind()) return true;
    return action != "copy:" && action != "paste:" && action != "selectAll:";
}

// Changes the typeface and keeps the current point size.
void ConditionValueTextField::refreshFont() {
    setFont(FontManager::shared().customFont(font().pointSize(), UIFontWeight::regular));
}

// The getters build the keys if need be, so a tint change can create them before the bar is first
// asked for.
void ConditionValueTextField::tintColorDidChange() {
    UITextField::tintColorDidChange();
    refreshFont();
    toolBarReturnKey()->setTintColor(tintColor());
    toolBarRemoveKey()->setTintColor(tintColor());
}

bool ConditionValueTextField::textFieldShouldChangeCharactersIn(UITextField&, NSRange,
                                                                const std::string& replacement) {
    // A lone line break counts as the return key and stays out of the text, for picker kinds too.
    // The match is exact: a replacement such as "a\n" goes on to the check below.
    if (replacement == "\n") {
        returnKeyTapped();
        return false;
    }
    // A picked value is written by its picker alone: a key typed there
    // (a hardware keyboard's) would search by a text no picker writes.
    return !isPickerKind();
}

bool ConditionValueTextField::textFieldShouldReturn(UITextField&) {
    returnKeyTapped();
    return false;
}

// The order counts: the tint is taken from the superview before the text colour is taken from the
// tint, else a picked value would show in the previous tint. A field outside a view hierarchy
// keeps its own tint.
void ConditionValueTextField::textFieldDidBeginEditing(UITextField&) {
    refreshFont();
    if (auto owner = conditionValueDelegate.lock()) owner->textFieldDidBeginEditing(*this);
    if (auto* holder = superview()) setTintColor(holder->tintColor());
    if (isPickerKind()) setTextColor(tintColor());
}

void ConditionValueTextField::textFieldDidEndEditing(UITextField&, UITextFieldDidEndEditingReason) {
    // Undoes the tinted text that picker kinds get when editing begins.
    setTextColor(ColorConstants::label());
    if (auto owner = conditionValueDelegate.lock()) owner->textFieldDidEndEditing(*this);
}

// Takes the time picker's string as it comes and ignores the date. UIKit sends no editingChanged
// for text set in code, hence the explicit call.
void ConditionValueTextField::pickerValueChanged(Foundation::Date, const std::string& value,
                                                 const PickerUserInfo&) {
    setText(value);
    textFieldDidChange();
}

// Writes 5 March 2024 as "05-Mar-2024". Needs m_datePicker to exist, which holds when the call
// comes from that picker's handler.
void ConditionValueTextField::datePickerDidChange() {
    setText(englishFormatter(searchDatePattern).string(m_datePicker->date()));
    textFieldDidChange();
}

// Like datePickerDidChange with a 24-hour time added: "05-Mar-2024 14:07:09". Needs
// m_dateTimePicker to exist.
void ConditionValueTextField::dateTimePickerDidChange() {
    setText(englishFormatter(searchDateTimePattern).string(m_dateTimePicker->date()));
    textFieldDidChange();
}

// The bar key, the keyboard's return and a typed line break all end here, so the owner sees one
// event for the three.
void ConditionValueTextField::returnKeyTapped() {
    if (auto owner = conditionValueDelegate.lock()) owner->textFieldDidTapReturnKey(*this);
}

void ConditionValueTextField::removeButtonTapped() {
    if (auto owner = conditionValueDelegate.lock()) owner->textFieldDidTapRemove(*this);
}

// Reached from typing, from the pickers and from the first build of a picker. With the owner gone
// the change is dropped.
void ConditionValueTextField::textFieldDidChange() {
    if (auto owner = conditionValueDelegate.lock()) owner->textFieldDidChangeValue(*this);
}

}  // namespace plexora
