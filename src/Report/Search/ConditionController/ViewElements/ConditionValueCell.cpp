/*
 * Runs one value row from set-up to removal. The constructor lays out the field inside the swipe
 * content, and configure connects the delegates once and fills in the model's text. After that,
 * field and swipe events arrive at the cell, which updates its own keys and passes the edit to its
 * owner through a weak pointer; if the owner is gone, the event is dropped. The RemoveCell at the
 * end only styles its label.
 */
#include "Report/Search/ConditionController/ViewElements/ConditionValueCell.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ReportAction.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

namespace plexora {

using namespace UIKit;

ConditionValueCellModel::~ConditionValueCellModel() = default;
ConditionValueCellDelegate::~ConditionValueCellDelegate() = default;
ConditionValueCellDataSource::~ConditionValueCellDataSource() = default;

// The style passed in is ignored; the base always gets default_. No shared pointer owns the cell
// yet, so nothing here may call self().
ConditionValueCell::ConditionValueCell(UITableViewCellStyle, std::string reuseIdentifier)
    : SwipeCell(UITableViewCellStyle::default_, std::move(reuseIdentifier)) {
    setupViews();
    setSelectionStyle(UITableViewCellSelectionStyle::none);
}

ConditionValueCell::~ConditionValueCell() = default;

// Needs a cell already owned by a shared pointer. The cast is unchecked but sound, since the
// object is this very cell.
std::shared_ptr<ConditionValueCell> ConditionValueCell::self() {
    return std::static_pointer_cast<ConditionValueCell>(sharedView());
}

void ConditionValueCell::setupViews() {
    setCellConfiguration(SwipeCellConfiguration::edgeToEdge());
    setCellStyle(CellDisplayStyle::card);
    setBackgroundColor(UIColor::systemGroupedBackground());
    swipeBackgoundView()->setBackgroundColor(ColorConstants::secondaryGroupedBackground());
    textFieldHoderView()->setBackgroundColor(ColorConstants::secondaryGroupedBackground());
    setSwipeContentView(textFieldHoderView());
    auto remove = std::make_shared<SwipeActionModel>(KQLocalizedString("ui.label.remove"), nullptr,
                                                     UIColor::red(), UIColor::white(), std::nullopt);
    remove->action = ReportAction::more(0);
    // On the trailing side either way.
    if (appLayoutIsRightToLeft()) {
        setLeftActions(std::vector<std::shared_ptr<SwipeActionModel>>{remove});
    } else {
        setRightActions(std::vector<std::shared_ptr<SwipeActionModel>>{remove});
    }
    auto& holder = *textFieldHoderView();
    auto field = textField();
    // Without this, constraints made from the autoresizing mask would conflict with the ones
    // activated below.
    field->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The field must be in the holder before the constraints are activated, because both sides
    // need a common ancestor.
    holder.addSubview(field);
    const auto guide = holder.safeAreaLayoutGuide();
    activateConstraints({edgesEqual(*field, *guide, {10, 15, 10, 15})});
}

// Made on first use, since setupViews asks for it during construction; later calls return the same
// view.
const std::shared_ptr<UIView>& ConditionValueCell::textFieldHoderView() {
    if (!m_holder) m_holder = UIView::make<UIView>();
    return m_holder;
}

const std::shared_ptr<ConditionValueTextField>& ConditionValueCell::textField() {
    // The fixed traits are set once, when the field is made; what varies by row is set in
    // configure, setKeyboardType and setSupportMultiValue.
    if (!m_textField) {
        m_textField = ConditionValueTextField::make();
        m_textField->setAccessibilityIdentifier("condition_value");
        m_textField->setAutocorrectionType(UITextAutocorrectionType::no);
        m_textField->setAutocapitalizationType(UITextAutocapitalizationType::none);
        m_textField->setTextAlignment(appLayoutIsRightToLeft() ? NSTextAlignment::right
                                                               : NSTextAlignment::left);
    }
    return m_textField;
}

// Can be called again for each row the cell is reused for: the delegates are connected the first
// time only, while font, text and return key are set on every call.
void ConditionValueCell::configure(const ConditionValueCellModel& model) {
    if (!m_wired) {
        // The cell is its own swipe delegate and the field's owner; both are
        // weak, so they are set once the cell is owned.
        auto me = self();
        setDelegate(std::static_pointer_cast<SwipeCellDelegate>(me));
        textField()->conditionValueDelegate = std::static_pointer_cast<ConditionValueTextFieldDelegate>(me);
        m_wired = true;
    }
    // A cell without a text label leaves the field's font as it was.
    if (auto* label = textLabel()) textField()->setFont(label->font());
    textField()->setText(model.title());
    setSupportMultiValue(model.supportMultiValue());
}

void ConditionValueCell::setKeyboardType(std::optional<SearchKeyboardType> kind) {
    // The copy is taken first, because the next line moves kind away.
    m_keyboardType = kind;
    textField()->setConditionKeyboardType(std::move(kind));
}

// Both branches set the return key and its title, so a cell reused from a row of several values
// loses the next key on a row of one.
void ConditionValueCell::setSupportMultiValue(bool on) {
    m_supportMultiValue = on;
    auto& field = *textField();
    if (on) {
        field.setReturnKeyType(UIReturnKeyType::next);
        field.toolBarReturnKey()->setTitle(
            KQLocalizedString("recordlisting.customsearch.condition.addanothervalue.label"));
    } else {
        field.setReturnKeyType(UIReturnKeyType::default_);
        field.toolBarReturnKey()->setTitle("");
    }
}

void ConditionValueCell::textFieldDidBeginEditing(ConditionValueTextField&) {
    if (auto owner = conditionCellDelegate.lock()) {
        auto editing = owner->currentEditingCell();
        // The earlier cell gives up the keyboard before this one is recorded. Its end of editing
        // may clear the recorded cell and, if its field is empty, ask for its removal.
        if (editing && editing.get() != this) editing->textField()->resignFirstResponder();
        owner->setCurrentEditingCell(self());
    }
    auto source = dataSource.lock();
    auto& remove = *textField()->toolBarRemoveKey();
    // Asked anew at each start of editing, as the answer may have changed since the last. With no
    // data source the key is blank and disabled.
    if (source && source->shouldAllowDeletion(*this)) {
        remove.setTitle(KQLocalizedString("ui.label.remove"));
        remove.setEnabled(true);
    } else {
        remove.setTitle("");
        remove.setEnabled(false);
    }
}

void ConditionValueCell::textFieldDidEndEditing(ConditionValueTextField& field) {
    auto owner = conditionCellDelegate.lock();
    if (!owner) return;
    // Clears the record only if it still names this cell, so a late end of editing cannot wipe out
    // the cell that took over.
    if (owner->currentEditingCell().get() == this) owner->setCurrentEditingCell(nullptr);
    // Leaving a field empty counts as removing the value. This comes after the record is cleared,
    // so the owner no longer holds this cell as the one being edited.
    if (field.text().empty()) owner->removeCurrentCell(*this);
}

void ConditionValueCell::textFieldDidChangeValue(ConditionValueTextField& field) {
    if (auto owner = conditionCellDelegate.lock()) owner->didChangeValueForCell(*this, field.text());
}

void ConditionValueCell::textFieldDidTapReturnKey(ConditionValueTextField& field) {
    // Another value is asked for only from a filled row of a condition of several values: "42"
    // moves on, an empty field or a single value does nothing.
    if (!m_supportMultiValue || field.text().empty()) return;
    if (auto owner = conditionCellDelegate.lock()) owner->cellShouldMoveToNextCell(*this);
}

void ConditionValueCell::textFieldDidTapRemove(ConditionValueTextField&) {
    if (auto owner = conditionCellDelegate.lock()) owner->removeCurrentCell(*this);
}

void ConditionValueCell::swipeCellDidSelectRightAction(SwipeCell&, const SwipeActionModel&) {
    if (auto owner = conditionCellDelegate.lock()) owner->removeCurrentCell(*this);
}

bool ConditionValueCell::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    // The base is asked first, so its own handling runs even when the answer here turns out to be
    // no.
    const bool base = SwipeCell::gestureRecognizerShouldBegin(recognizer);
    auto source = dataSource.lock();
    if (!source) return false;
    // Both the base and the data source must agree. The field then takes the keyboard, so the row
    // being swiped is also the one being edited.
    if (base && source->shouldAllowDeletion(*this)) {
        textField()->becomeFirstResponder();
        return true;
    }
    return false;
}

// The requested state is ignored and false is passed on, so a tap never leaves the row drawn as
// selected; setHighlighted does the same.
void ConditionValueCell::setSelected(bool, bool animated) {
    SwipeCell::setSelected(false, animated);
}

void ConditionValueCell::setHighlighted(bool, bool animated) {
    SwipeCell::setHighlighted(false, animated);
}

RemoveCell::RemoveCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

RemoveCell::~RemoveCell() = default;

void RemoveCell::configure(const PlainCellModel& model) {
    auto* label = textLabel();
    if (!label) return;
    // Keeps the label's present point size and changes only the face and weight.
    label->setFont(FontManager::shared().customFont(label->font().pointSize(), UIFontWeight::regular));
    label->setTextColor(UIColor::red());
    label->setTextAlignment(NSTextAlignment::center);
    label->setText(model.title());
}

}  // namespace plexora
