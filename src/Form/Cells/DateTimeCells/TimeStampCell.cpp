/*
 * Shows a date, date-time or time field as text that a picker fills in, with one class for the
 * three kinds. On a phone, starting to edit puts a fresh picker in place of the keyboard; on a
 * tablet the delegate gets the tap and the text view never takes the focus. A picker's answer is
 * matched to the field, written to the text view and reported as a change, and then the focus is
 * given up, which reports the end of editing.
 */
#include "Form/Cells/DateTimeCells/TimeStampCell.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/DateTimeViewModel.h"
#include "Form/LiveForm/ViewModel/DateViewModel.h"
#include "Form/LiveForm/ViewModel/TimeViewModel.h"
#include "Form/Pickers/DatePicker.h"
#include "Form/Pickers/DateTimePicker.h"
#include "Form/Pickers/PickerAccessoryView.h"
#include "Form/Pickers/TimePicker.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "ToolTip/PopView.h"
#include "Utilities/PlexoraIcon.h"

#include "RIRavaRodidirov/ThemeInfo.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

namespace {

const Foundation::Notification::Name kTimeStampDidBeginEditing("FormTableViewCellDidBeginEditing");

// The picker hands its accessory bar to the text view, tinted like the cell.
template <typename Picker>
void installPicker(TimeStampCell& cell, const std::shared_ptr<Picker>& picker) {
    const auto& text = cell.timeStampTextView();
    // The input view comes up when the text view gains the focus, so this has to run before that
    // happens. The bar may be null and is tested before it is tinted.
    text->setInputView(picker);
    text->setInputAccessoryView(picker->accessoryView());
    if (const auto& bar = text->inputAccessoryView()) bar->setTintColor(cell.tintColor());
}

bool attachDatePicker(TimeStampCell& cell) {
    const auto* model = cell.viewModel().as<DateViewModel>();
    // A field of another type gets no picker and leaves the text view's input as it was. Otherwise
    // the picker is built anew, so it opens on the text and limits of the moment.
    if (!model) return false;
    auto picker = DatePicker::make(UIKit::CGRect{}, true);
    picker->reload(cell.timeStampTextView()->text(), model->formatDetails, cell.weakPickerDelegate(),
                   model->allowedDays, cell.pickerUserInfo());
    installPicker(cell, picker);
    return true;
}

bool attachDateTimePicker(TimeStampCell& cell) {
    const auto* model = cell.viewModel().as<DateTimeViewModel>();
    if (!model) return false;
    auto picker = DateTimePicker::make(UIKit::CGRect{});
    picker->reload(cell.timeStampTextView()->text(), model->formatDetails, cell.weakPickerDelegate(),
                   model->allowedDays, model->allowedTime, model->minuteInterval, cell.pickerUserInfo());
    installPicker(cell, picker);
    return true;
}

bool attachTimePicker(TimeStampCell& cell) {
    const auto* model = cell.viewModel().as<TimeViewModel>();
    if (!model) return false;
    auto picker = TimePicker::make(UIKit::CGRect{}, true);
    picker->reload(cell.timeStampTextView()->text(), model->formatDetails, model->allowedTime,
                   model->minuteInterval, cell.weakPickerDelegate(), cell.pickerUserInfo());
    installPicker(cell, picker);
    return true;
}

bool isTimeStampOfKind(const FieldViewModel& model, const TimeStampCellKind& kind) {
    // Kinds are told apart by address, not by name, so a cell has to be given one of the three
    // constants below: a copy of date would match neither test and be taken for a time.
    if (&kind == &TimeStampCellKind::date) return model.as<DateViewModel>();
    if (&kind == &TimeStampCellKind::dateTime) return model.as<DateTimeViewModel>();
    return model.as<TimeViewModel>();
}

}  // namespace

// These live as long as the program, which the address comparison above and the pointers kept by
// installTimeStampCells rely on.
const TimeStampCellKind TimeStampCellKind::date{"DateCell", "ic_date", attachDatePicker};
const TimeStampCellKind TimeStampCellKind::dateTime{"DateTimeCell", "ic_date_time", attachDateTimePicker};
const TimeStampCellKind TimeStampCellKind::time{"TimeCell", "ic_time", attachTimePicker};

double TimeStampHelper::estimatedHeight(const FieldViewModelProtocol& viewModel) {
    return simpleCellEstimatedHeight(viewModel.fieldBase);
}

// The text view's delegate: the cell, reached through a plain pointer because
// the cell owns this object and outlives it.
class TimeStampCell::EditorDelegate final : public UIKit::UITextViewDelegate {
public:
    explicit EditorDelegate(TimeStampCell& cell) : m_cell(cell) {}
    bool textViewShouldBeginEditing(UIKit::UITextView&) override {
        return m_cell.textViewShouldBeginEditing();
    }
    void textViewDidBeginEditing(UIKit::UITextView&) override { m_cell.textViewDidBeginEditing(); }
    void textViewDidChange(UIKit::UITextView&) override { m_cell.didChangeEditing(); }
    void textViewDidEndEditing(UIKit::UITextView&) override { m_cell.textViewDidEndEditing(); }
    // Only the picker and the clear button change the value.
    bool textViewShouldChangeTextIn(UIKit::UITextView&, UIKit::NSRange, const std::string&) override {
        // Refusing the edit stops typing and pasting, while text set from code does not pass
        // through here.
        return false;
    }

private:
    TimeStampCell& m_cell;
};

// --- Construction -----------------------------------------------------------------------------

TimeStampCell::TimeStampCell(const TimeStampCellKind& kind, UIKit::UITableViewCellStyle style,
                             const std::string& reuseIdentifier)
    : FieldCell(style, reuseIdentifier), m_kind(kind) {
    m_editorDelegate = std::make_shared<EditorDelegate>(*this);
    configureTimeStampContentView();
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

TimeStampCell::~TimeStampCell() = default;

void TimeStampCell::configureTimeStampContentView() {
    m_timeStampContentView = UIKit::UIView::make(UIKit::CGRect{});
    m_timeStampContentView->setTranslatesAutoresizingMaskIntoConstraints(false);

    auto icon = UIKit::UIImage::named(m_kind.iconName, frameworkBundle());
    m_imageView = UIKit::UIView::make<UIKit::UIImageView>(
        icon ? icon->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr);
    m_imageView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    m_imageView->setAccessibilityIdentifier("_loader_");
    m_imageView->setTranslatesAutoresizingMaskIntoConstraints(false);

    m_textView = UIKit::UIView::make<UIKit::UITextView>();
    m_textView->setTextContainerInset({});
    m_textView->setScrollEnabled(false);
    m_textView->setFont(DefaultLayoutHelper::valueFont());
    m_textView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_textView->setDelegate(m_editorDelegate);
    m_textView->setAutocorrectionType(UIKit::UITextAutocorrectionType::no);
    // A clear tint hides the caret, which has no use where nothing can be typed. With no inset and
    // no line padding the text starts right at the view's edge.
    m_textView->setTintColor(UIKit::UIColor::clear());
    m_textView->setBackgroundColor(UIKit::UIColor::clear());
    m_textView->textContainer().lineFragmentPadding = 0;
    m_textView->setContentHuggingPriority(250, UIKit::NSLayoutConstraintAxis::horizontal);
    m_textView->setSelectable(false);

    m_clearButton = DefaultLayoutHelper::clearButton([this] { clearPressed(); });

    const auto& error = errorLabel();
    const auto& loader = loaderImageView();
    const auto& toolTip = toolTipButton();
    const auto& content = m_timeStampContentView;
    for (const auto& view : std::initializer_list<std::shared_ptr<UIKit::UIView>>{
             m_imageView, m_textView, m_clearButton, error, loader, toolTip})
        content->addSubview(view);

    makeMessageLineConstraints(*error, *content);
    makeLoaderConstraints();

    const auto& text = m_textView;
    // From the left come 10 points, the icon's 30 and a gap of 10, so the text starts at 50. The
    // clear button keeps its 30 points even while hidden, so the text does not rewrap when it
    // appears. The icon, buttons and loader follow the centre of the text, so an error line below
    // does not pull them down.
    UIKit::NSLayoutConstraint::activate({
        m_imageView->centerYAnchor().constraintEqualTo(text->centerYAnchor()),
        m_imageView->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 10),
        m_imageView->widthAnchor().constraintEqualToConstant(30),
        text->topAnchor().constraintEqualTo(content->topAnchor(), 15),
        text->leadingAnchor().constraintEqualTo(m_imageView->trailingAnchor(), 10),
        text->bottomAnchor().constraintEqualTo(error->topAnchor(), -15),
        m_clearButton->leadingAnchor().constraintEqualTo(text->trailingAnchor()),
        m_clearButton->centerYAnchor().constraintEqualTo(text->centerYAnchor()),
        m_clearButton->trailingAnchor().constraintEqualTo(loader->leadingAnchor(), -5),
        m_clearButton->heightAnchor().constraintEqualTo(m_clearButton->widthAnchor()),
        m_clearButton->widthAnchor().constraintEqualToConstant(30),
        error->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 15),
        error->trailingAnchor().constraintEqualTo(text->trailingAnchor(), -5),
        loader->centerYAnchor().constraintEqualTo(text->centerYAnchor()),
        loader->trailingAnchor().constraintEqualTo(toolTip->leadingAnchor(), -10),
        loader->heightAnchor().constraintEqualTo(loader->widthAnchor()),
        toolTip->centerYAnchor().constraintEqualTo(text->centerYAnchor()),
        toolTip->trailingAnchor().constraintEqualTo(content->trailingAnchor()),
    });
}

// --- Configure ----------------------------------------------------------------------------------

void TimeStampCell::reload() {
    const auto& model = viewModel();
    // A field that does not match the cell's kind gives an empty text, so no value from the cell's
    // last use stays on show.
    const auto* stamp = isTimeStampOfKind(model, m_kind) ? model.as<TimeStampViewModel>() : nullptr;
    m_textView->setText(stamp ? stamp->fieldValue() : std::string());
    m_textView->setFont(DefaultLayoutHelper::valueFont());
    m_textView->setAccessibilityIdentifier(accessibilityIdentifierText().value_or(""));
    if (model) m_textView->setAccessibilityLabel(model->displayName());
    updateIconColor();
    updateSemanticContent();
}

void TimeStampCell::updateIconColor() {
    const auto& model = viewModel();
    if (!model) return;
    // The disabled colour wins over the other two. Otherwise the icon tells an empty field from a
    // filled one: no text gives the arrow tint, 10:30 the text colour.
    if (model->shouldDisableDisplay()) {
        m_imageView->setTintColor(FormColorConstants::disabledTextColor(disableMode()));
        return;
    }
    m_imageView->setTintColor(m_textView->text().empty() ? FormColorConstants::arrowTintColor()
                                                         : FormColorConstants::textColor());
}

void TimeStampCell::updateSemanticContent() {
    const auto alignment = leftAlignment();
    m_textView->setTextAlignment(alignment);
    errorLabel()->setTextAlignment(alignment);
}

void TimeStampCell::enable() {
    m_textView->setEditable(true);
    m_textView->setUserInteractionEnabled(true);
    m_textView->setTextColor(FormColorConstants::textColor());
    m_imageView->setTintColor(FormColorConstants::textColor());
    m_clearButton->setTintColor(FormColorConstants::placeholderTextColor());
    updateAccessoryColor();
}

void TimeStampCell::disable() {
    // One colour, picked by the disable mode, goes to the text, the icon and the clear button.
    // With interaction off as well as editing, taps do not reach the text view.
    const auto& color = FormColorConstants::disabledTextColor(disableMode());
    m_textView->setEditable(false);
    m_textView->setUserInteractionEnabled(false);
    m_textView->setTextColor(color);
    m_imageView->setTintColor(color);
    m_clearButton->setTintColor(color);
    updateAccessoryColor();
}

// --- Editing ------------------------------------------------------------------------------------------

void TimeStampCell::focusEnabled() {
    // Asking for the focus runs textViewShouldBeginEditing, so on a tablet the delegate gets its
    // tap from here too, though the text view is then refused the focus.
    if (!m_textView->isFirstResponder()) m_textView->becomeFirstResponder();
}

PickerUserInfo TimeStampCell::pickerUserInfo() const {
    std::unordered_map<std::string, std::any> info;
    // The single entry pairs the field's link name with its model, and answersThisField reads it
    // to tell whose answer has come back. Without a model the map stays empty, and an answer
    // carrying it is ignored.
    if (const auto& model = viewModel()) info.emplace(model->linkName(), model);
    return info;
}

std::weak_ptr<PickerDelegate> TimeStampCell::weakPickerDelegate() {
    // The cell holds the text view, which holds the picker, so a strong reference back would keep
    // all three alive for good.
    return sharedAs<TimeStampCell>();
}

bool TimeStampCell::textViewShouldBeginEditing() {
    const bool pad = isPadIdiom();
    if (pad) {
        if (auto owner = delegate()) owner->tapped(viewModel(), m_timeStampContentView);
    } else {
        // Done before true is returned, because the text view looks up its input view as it takes
        // the focus.
        m_kind.attachPicker(*this);
    }
    // Runs on phone and tablet alike. The error is removed before the delegate hears of it, and
    // willBeginEditing is sent only when there was one.
    if (error()) {
        setError(std::nullopt);
        if (auto owner = delegate()) owner->willBeginEditing(viewModel());
    }
    // On a tablet the pop-over carries the editing.
    return !pad;
}

void TimeStampCell::textViewDidBeginEditing() {
    if (!m_textView->text().empty()) m_clearButton->setHidden(false);
    auto owner = delegate();
    if (owner) owner->didBeginEditing(viewModel(), m_textView);
    Foundation::NotificationCenter::defaultCenter().post(
        kTimeStampDidBeginEditing, std::static_pointer_cast<TimeStampCell>(sharedView()));
    const auto& model = viewModel();
    const auto tip = model ? model->toolTip() : std::nullopt;
    const auto source = owner ? owner->sourceView() : nullptr;
    // A source view can only have come from a delegate, so past this test owner is not null and
    // can be asked for the theme.
    if (!tip || !source) return;
    const bool rightToLeft = isAppearanceRightToLeft();
    const auto side = rightToLeft ? PopUpType::right : PopUpType::left;
    const auto adjust = rightToLeft ? PopUpAdjustType::right : PopUpAdjustType::left;
    const auto theme = owner->theme();
    PopView::showPopIfHidden(*tip, m_textView, source, side, adjust, PopUpAppearanceType::custom, 3.0, true,
                             std::nullopt, UIKit::UIEdgeInsets{0, 15, 0, -15},
                             theme ? getThemeColour(*theme, false) : std::nullopt);
}

void TimeStampCell::hideToolTip() {
    const auto& model = viewModel();
    // PopView is addressed without an instance, so the test keeps a field with no tip from closing
    // one that another field opened.
    if (model && model->toolTip()) PopView::hide(false);
}

std::optional<std::string> TimeStampCell::currentText() const {
    std::string text = m_textView->text();
    // An emptied field reaches the delegate as no value, not as an empty string.
    if (text.empty()) return std::nullopt;
    return text;
}

void TimeStampCell::didChangeEditing() {
    // Called by hand after setText, because a text view reports only the user's own edits to its
    // delegate. The new text must be in place first: the icon's colour and the reported value are
    // both read from it.
    hideToolTip();
    updateIconColor();
    if (auto owner = delegate())
        owner->didChange(currentText(), viewModel(), false, m_textView);  // always one line
}

void TimeStampCell::textViewDidEndEditing() {
    if (auto owner = delegate()) owner->didEndEditing(currentText(), viewModel());
    m_clearButton->setHidden(true);
    hideToolTip();
}

void TimeStampCell::clearPressed() {
    // The order matters: with the focus given up first, the end of editing would report the old
    // value. Here 10:30 is emptied, and didChange and then didEndEditing both report no value.
    m_textView->setText(std::string());
    didChangeEditing();
    m_textView->resignFirstResponder();
}

// --- Picker answers -------------------------------------------------------------------------------------

bool TimeStampCell::answersThisField(const PickerUserInfo& userInfo) const {
    const auto& model = viewModel();
    if (!userInfo || userInfo->empty() || !model) return false;
    // The pointer form of any_cast gives null for an entry of another type instead of throwing.
    // Link names are compared, not model pointers, so an answer still matches after the model is
    // rebuilt, while a late answer for Start is dropped by a cell that now shows End.
    const auto* answered = std::any_cast<FieldViewModel>(&userInfo->begin()->second);
    return answered && *answered && (*answered)->linkName() == model->linkName();
}

void TimeStampCell::pickerDonePressed(const std::string& value, const PickerUserInfo& userInfo) {
    if (!answersThisField(userInfo)) return;
    m_textView->setText(value);
    didChangeEditing();
    m_textView->resignFirstResponder();
}

void TimeStampCell::pickerClearPressed(const PickerUserInfo& userInfo) {
    // Unlike the cell's own clear button, a picker may be answering for a field this cell no
    // longer shows, so the answer is checked before the text is emptied.
    if (!answersThisField(userInfo)) return;
    m_textView->setText(std::string());
    didChangeEditing();
    m_textView->resignFirstResponder();
}

std::vector<std::string> TimeStampCell::debugAttributes() const {
    return textDebugAttributes(m_textView->text());
}

std::string TimeStampCell::className() const {
    // The three kinds share one C++ class, so the name comes from the kind and matches the one it
    // is installed under.
    return m_kind.className;
}

void installTimeStampCells() {
    for (const TimeStampCellKind* kind :
         {&TimeStampCellKind::date, &TimeStampCellKind::dateTime, &TimeStampCellKind::time}) {
        // The lambda copies the pointer, as the loop variable is gone by the time a cell is made;
        // the kind it points to is one of the constants and is still there.
        FieldCellClasses::install(
            {kind->className, [kind](UIKit::UITableViewCellStyle style, const std::string& id) {
                 return std::static_pointer_cast<UIKit::UITableViewCell>(
                     std::make_shared<TimeStampCell>(*kind, style, id));
             }});
    }
}

}  // namespace plexora
