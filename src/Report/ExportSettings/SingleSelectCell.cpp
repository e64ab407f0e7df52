/*
 * Draws one choice and reports the value it stands for. setupView stores the model, adds or
 * removes the text field and ends in buttonTapped, which draws the mark and, for a chosen date or
 * page number, calls valueUpdate. A title reports from setupView when it falls back to the report
 * name, and from textFieldDidChangeSelection as the user edits. valueUpdate therefore has to be
 * set before setupView is called.
 */
#include "Report/ExportSettings/SingleSelectCell.h"

#include "Report/ExportSettings/ExportTextField.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Report/ExportSettings/OptionView.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/Date.h"
#include "Foundation/DateFormatter.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

namespace plexora {

using namespace UIKit;
using Kind = SingleSelectValue::Kind;

std::string exportDateText() {
    Foundation::DateFormatter formatter;
    formatter.setDateFormat("d MMM yyyy, HH:mm a");
    return formatter.string(Foundation::Date::now());
}

namespace {

std::string firstPageText() {
    return KQLocalizedString("export.pagenumber") + " 1";
}

}  // namespace

SingleSelectCell::SingleSelectCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      choiceView(UIView::make<OptionView>()),
      valueTextField(UIView::make<ExportTextField>()),
      verticalStackView(UIView::make<UIStackView>()),
      intialimg(templateImage(SharedAssets::icInlineChoiceCircle)),
      radio(templateImage(SharedAssets::icInlineChoiceRadio)) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    setSeparatorInset({0, 54, 0, 0});
    auto& field = *valueTextField;
    field.setFont(FontManager::shared().customFont(16, UIFontWeight::regular));
    field.setBackgroundColor(UIColor::clear());
    field.setTextAlignment(exportTextAlignment());
    field.setAccessibilityIdentifier("export.positionvalue");
}

SingleSelectCell::~SingleSelectCell() = default;

// Runs each time the cell is shown for a row, so it must undo what the previous row left behind as
// well as set up the new one.
void SingleSelectCell::setupView(const SingleSelectModel& cellModel) {
    model = cellModel;
    auto& stack = *verticalStackView;
    // The stack and its constraints are built once per cell; repeating this on reuse would add the
    // constraints again.
    if (!m_laidOut) {
        m_laidOut = true;
        arrangeExportColumn(stack, 2);
        contentView().addSubview(verticalStackView);
        fillSuperView(stack, {18, 15, 15, 15});
        stack.addArrangedSubview(choiceView);
    }
    auto& field = *valueTextField;
    if (cellModel.choiceTitleEnabled == TitleValueState::off) {
        // removeArrangedSubview only ends the stack's layout of the field; removeFromSuperview is
        // what takes it off the screen.
        stack.removeArrangedSubview(&field);
        field.removeFromSuperview();
    } else {
        if (!field.superview()) {
            stack.addArrangedSubview(valueTextField);
            field.setLayoutMargins({0, 39, 0, 0});
        }
        field.setDelegate(sharedAs<SingleSelectCell>());
        // Read-only and faded is the starting state for every kind, so a cell that last showed a
        // title is locked again; the title case below lifts both.
        field.setEnabled(false);
        field.setAlpha(0.6);
        const auto& value = cellModel.valueType;
        switch (value.kind) {
            case Kind::date:
                field.setText(value.text.empty() ? exportDateText() : value.text);
                break;
            case Kind::pageNumber:
                field.setText(value.text.empty() ? firstPageText() : value.text);
                break;
            case Kind::title:
                field.setEnabled(true);
                field.setAlpha(1.0);
                if (value.text.empty()) {
                    field.setText(cellModel.reportName.value_or(""));
                    // buttonTapped reports nothing for a title, so the default is reported here;
                    // the report name then counts as picked even if the user never types.
                    valueUpdate(SingleSelectValue::title(field.text()));
                } else {
                    field.setText(value.text);
                }
                break;
            case Kind::default_:
                return;
        }
    }
    choiceView->title->setText(cellModel.title);
    // Called on every setup, not only after a tap, so the mark and the reported value follow the
    // model.
    buttonTapped();
}

void SingleSelectCell::buttonTapped() {
    if (!model) return;
    auto& mark = *choiceView->selectButton;
    if (!model->isSelected) {
        mark.setImage(intialimg);
        mark.setTintColor(exportFadedBlack(0.5));
        return;
    }
    mark.setImage(radio);
    mark.setTintColor(tintColor());
    const auto& value = model->valueType;
    switch (value.kind) {
        case Kind::date:
            valueUpdate(SingleSelectValue::date(value.text.empty() ? exportDateText() : value.text));
            break;
        case Kind::pageNumber:
            valueUpdate(SingleSelectValue::pageNumber(value.text.empty() ? firstPageText() : value.text));
            break;
        case Kind::title: {
            // Focus waits for the next turn of the main queue, when the current layout pass or
            // reload is over. The weak pointer lets the field go away in the meantime.
            std::weak_ptr<UIView> weakField = valueTextField;
            Dispatch::DispatchQueue::main().async(
                Base::weakCallback(weakField, [](UIView& field) { field.becomeFirstResponder(); }));
            break;
        }
        case Kind::default_:
            valueUpdate(std::nullopt);
            break;
    }
}

// Only titles report from here. If the user clears the field and reportName is "Sales", the value
// reported is "Sales" while the field itself stays empty.
void SingleSelectCell::textFieldDidChangeSelection(UITextField& textField) {
    if (!model || model->valueType.kind != Kind::title) return;
    const auto text = textField.text();
    valueUpdate(SingleSelectValue::title(text.empty() ? model->reportName.value_or("") : text));
}

// The chosen mark was given a copy of the cell's tint in buttonTapped, so it has to be given the
// new one when the tint changes.
void SingleSelectCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    if (model && model->isSelected) {
        choiceView->selectButton->setTintColor(tintColor());
    } else {
        choiceView->selectButton->setImage(intialimg);
    }
}

}  // namespace plexora
