/*
 * Builds a row of three tappable choices with a percentage field that is in the stack just while
 * scaling is chosen. A tap or an edit doesn't redraw the row: it sends the new scaling out through
 * updateValue, and a tap or the end of editing then asks for a reload through reloadUiForScaling.
 * The new look comes when configue is called with a model holding that scaling. The marks, the
 * field and the tint all follow from that model.
 */
#include "Report/ExportSettings/ColumnWidthSelectorCell.h"

#include "Report/ExportSettings/ExportTextField.h"
#include "Constants/SharedAssets.h"
#include "Constants/Strings.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Report/ExportSettings/OptionView.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

#include <charconv>

namespace plexora {

using namespace UIKit;
using Scaling = PDFConfiguration::Scaling;

ColumnWidthSelectorCell::ColumnWidthSelectorCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : ExportBaseCell(style, std::move(reuseIdentifier)),
      verticalStackView(UIView::make<UIStackView>()),
      title(exportLabel(17, UIFontWeight::semibold)),
      rightView(exportLabel(16, UIFontWeight::regular, "%")),
      separatorLine(exportSeparatorLine()),
      choiceOneView(UIView::make<OptionView>()),
      choiceTwoView(UIView::make<OptionView>()),
      choiceThreeView(UIView::make<OptionView>()),
      valueTextField(UIView::make<ExportTextField>()),
      radio(templateImage(SharedAssets::icInlineChoiceRadio)),
      intialimg(templateImage(SharedAssets::icInlineChoiceCircle)) {
    rightView->setTextAlignment(NSTextAlignment::center);
    auto& field = *valueTextField;
    field.setKeyboardType(UIKeyboardType::numberPad);
    field.setFont(FontManager::shared().customFont(16, UIFontWeight::regular));
    field.setBackgroundColor(UIColor::clear());
    field.setTextAlignment(exportTextAlignment());
    field.setRightView(rightView);
    // UIKit doesn't show a text field's right view by default, so the percent sign needs this
    // mode.
    field.setRightViewMode(UITextFieldViewMode::always);
    field.setAccessibilityIdentifier("export.scalingpercentage");
    auto& stack = *verticalStackView;
    stack.setAxis(NSLayoutConstraintAxis::vertical);
    stack.setAlignment(UIStackViewAlignment::fill);
    stack.setSpacing(10);
    // The percentage field and its line are left out here; showPercentage adds them at the end of
    // the stack, under the third choice.
    stack.addArrangedSubview(title);
    stack.addArrangedSubview(choiceOneView);
    stack.addArrangedSubview(choiceTwoView);
    stack.addArrangedSubview(choiceThreeView);
    contentView().addSubview(verticalStackView);
    fillSuperView(stack, {19, 19, 19, 0});
    choiceOneView->title->setText(KQLocalizedString("export.actual"));
    choiceTwoView->title->setText(KQLocalizedString("export.contentbased"));
    choiceThreeView->title->setText(Strings::exportScaling());
    // The handler captures a plain this because a shared pointer would close an ownership cycle:
    // cell, choice view, recognizer, cell.
    const auto tap = [this](UIGestureRecognizer& sender) { buttonTapped(sender); };
    // The first two recognizers are kept so that buttonTapped can tell them by address; the third
    // needs no member, as it is the remaining case.
    m_oneTap = std::make_shared<UITapGestureRecognizer>(tap);
    m_twoTap = std::make_shared<UITapGestureRecognizer>(tap);
    choiceOneView->addGestureRecognizer(m_oneTap);
    choiceTwoView->addGestureRecognizer(m_twoTap);
    choiceThreeView->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(tap));
}

ColumnWidthSelectorCell::~ColumnWidthSelectorCell() = default;

// Gives one choice the radio image and the other two the circle image with a faded tint. The
// chosen one's tint is left to tintColorDidChange, so that must run afterwards, as configue does.
void ColumnWidthSelectorCell::mark(OptionView& chosen) {
    for (auto* choice : {choiceOneView.get(), choiceTwoView.get(), choiceThreeView.get()}) {
        choice->selectButton->setImage(choice == &chosen ? radio : intialimg);
        if (choice != &chosen) choice->selectButton->setTintColor(exportFadedBlack(0.5));
    }
}

void ColumnWidthSelectorCell::showPercentage(bool shown) {
    auto& stack = *verticalStackView;
    if (!shown) {
        // Taking a view out of a stack's arranged list leaves it a subview, so it must also be
        // removed from its superview to disappear.
        stack.removeArrangedSubview(valueTextField.get());
        valueTextField->removeFromSuperview();
        stack.removeArrangedSubview(separatorLine.get());
        separatorLine->removeFromSuperview();
        separatorLine->setHidden(true);
        return;
    }
    // A row configured again with scaling still chosen keeps its field in place, so the field is
    // neither added twice nor moved.
    if (!valueTextField->superview()) {
        stack.addArrangedSubview(valueTextField);
        stack.addArrangedSubview(separatorLine);
    }
    separatorLine->setHidden(false);
}

void ColumnWidthSelectorCell::configue(const ColumnWidthSelectorCellModel& model) {
    // Must be stored before tintColorDidChange runs at the end, since that picks the choice to
    // tint from it.
    selectedValue = model.scaling;
    title->setText(model.caption);
    switch (model.scaling.kind) {
        case Scaling::Kind::percentage:
            mark(*choiceThreeView);
            showPercentage(true);
            valueTextField->setDelegate(sharedAs<ColumnWidthSelectorCell>());
            valueTextField->setText(std::to_string(model.scaling.percentage));
            if (model.focusPercentage) {
                std::weak_ptr<UIView> weakField = valueTextField;
                // Focus waits for a later turn of the main queue, because a field can become first
                // responder only once it is in a window, and the row may not be there yet. The
                // weak pointer means the queued work doesn't keep the field alive.
                Dispatch::DispatchQueue::main().async(
                    Base::weakCallback(weakField, [](UIView& field) { field.becomeFirstResponder(); }));
            }
            break;
        case Scaling::Kind::contentBased:
            mark(*choiceTwoView);
            // Setting up the row reports the scaling too, so a handler of updateValue must not
            // configure the row directly or the two would call each other without end.
            updateValue(Scaling::contentBased());
            showPercentage(false);
            break;
        case Scaling::Kind::actualWidth:
            mark(*choiceOneView);
            updateValue(Scaling::actualWidth());
            showPercentage(false);
            break;
    }
    tintColorDidChange();
}

// The value goes out before the reload request, so the owner can already build the next model from
// the new scaling. The third choice starts from 100 percent at each tap, and it alone asks for the
// field to take focus: a tap on it gives scaled(100) and then true.
void ColumnWidthSelectorCell::buttonTapped(const UIGestureRecognizer& sender) {
    if (&sender == m_oneTap.get()) {
        updateValue(Scaling::actualWidth());
    } else if (&sender == m_twoTap.get()) {
        updateValue(Scaling::contentBased());
    } else {
        updateValue(Scaling::scaled(100));
    }
    reloadUiForScaling(&sender != m_oneTap.get() && &sender != m_twoTap.get());
}

// Reports on every change of text or cursor, without touching the text itself. The whole text must
// parse: "85" gives 85, while "", "8a" and a number too large for an int give 100.
void ColumnWidthSelectorCell::textFieldDidChangeSelection(UITextField& textField) {
    const auto text = textField.text();
    int percentage = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, percentage);
    if (text.empty() || error != std::errc() || stop != end) percentage = 100;
    updateValue(Scaling::scaled(percentage));
}

void ColumnWidthSelectorCell::textFieldDidEndEditing(UITextField&, UITextFieldDidEndEditingReason) {
    // Editing is over, so the reload must not hand the focus back to the field.
    reloadUiForScaling(false);
}

// Also called by configue, after mark, to give the chosen mark the row's tint; the other two keep
// their faded one.
void ColumnWidthSelectorCell::tintColorDidChange() {
    ExportBaseCell::tintColorDidChange();
    auto& chosen = selectedValue.kind == Scaling::Kind::percentage     ? *choiceThreeView
                   : selectedValue.kind == Scaling::Kind::contentBased ? *choiceTwoView
                                                                       : *choiceOneView;
    chosen.selectButton->setTintColor(tintColor());
}

}  // namespace plexora
