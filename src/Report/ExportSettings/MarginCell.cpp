/*
 * Lays out the margins row and converts between its four texts and a PageMargins value. The cell
 * keeps no numbers of its own: the field texts are the state, and read() parses all four whenever
 * a report is due. Typing reports without touching the text, while the end of an edit also
 * rewrites the field. marginText and marginValue must stay a matching pair, since text written by
 * one is read back by the other.
 */
#include "Report/ExportSettings/MarginCell.h"

#include "Report/ExportSettings/ExportTextField.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ExportSettings/ExportColorConstants.h"
#include "Report/ExportSettings/MargingInnerView.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace plexora {

using namespace UIKit;

// The whole text must be a number: "0.25" gives 0.25, while "", "0,5" and "0.5 " give 0.1. The
// upper limit is not applied here but when editing ends.
float marginValue(const std::string& text) {
    float value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return 0.1F;
    return value;
}

std::string marginText(float value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    std::string text = error == std::errc() ? std::string(buffer.data(), end) : std::string("0.1");
    // A whole number gets a decimal part, so 1 becomes "1.0" and 0.25 stays "0.25". The test for
    // "e" leaves exponent forms such as "1e-05" alone, as "1e-05.0" would no longer parse.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

namespace {

std::shared_ptr<UITextField> marginField() {
    // An ExportTextField keeps its touches to itself; with a plain field they could reach the row
    // and end the editing.
    auto field = UIView::make<ExportTextField>();
    // Without this, constraints made from the view's frame would compete with the fixed size set
    // below.
    field->setTranslatesAutoresizingMaskIntoConstraints(false);
    field->setTextAlignment(NSTextAlignment::center);
    field->setFont(FontManager::shared().customFont(13, UIFontWeight::regular));
    field->setBackgroundColor(UIColor::clear());
    field->setKeyboardType(UIKeyboardType::decimalPad);
    field->layer().setCornerRadius(3);
    field->layer().setBorderWidth(1);
    field->layer().setBorderColor(ExportColorConstants::marginBorderClr());
    activateConstraints({sizeEqualToConstant(*field, {50, 25})});
    return field;
}

std::shared_ptr<UIStackView> stackOf(NSLayoutConstraintAxis axis, CGFloat spacing) {
    auto stack = UIView::make<UIStackView>();
    stack->setAxis(axis);
    stack->setSpacing(spacing);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    return stack;
}

}  // namespace

// Stacks the titles, a separator and the fields. The fields mirror a page: top above, bottom
// below, and left and right on either side of the drawing.
MarginCell::MarginCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : ExportBaseCell(style, std::move(reuseIdentifier)),
      titleLabel(exportLabel(18, UIFontWeight::semibold, KQLocalizedString("export.margin"))),
      subTitleLabel(exportLabel(15, UIFontWeight::regular, KQLocalizedString("export.marginsubtitle"))),
      topTextField(marginField()),
      rightTextField(marginField()),
      leftTextField(marginField()),
      bottomTextField(marginField()),
      marginInnerView(UIView::make<MargingInnerView>()) {
    subTitleLabel->setNumberOfLines(2);
    subTitleLabel->setAlpha(0.6);
    topTextField->setAccessibilityIdentifier("export.margin.top");
    rightTextField->setAccessibilityIdentifier("export.margin.right");
    bottomTextField->setAccessibilityIdentifier("export.margin.bottom");
    leftTextField->setAccessibilityIdentifier("export.margin.left");

    auto column = stackOf(NSLayoutConstraintAxis::vertical, 20);
    auto titles = stackOf(NSLayoutConstraintAxis::vertical, 2);
    // A stack view ignores its layout margins for arranged views unless this is on.
    titles->setLayoutMarginsRelativeArrangement(true);
    titles->setLayoutMargins({20, 19, 0, 19});
    titles->addArrangedSubview(titleLabel);
    titles->addArrangedSubview(subTitleLabel);
    auto separatorLine = exportSeparatorLine();
    auto row = stackOf(NSLayoutConstraintAxis::horizontal, 10);
    row->setAlignment(UIStackViewAlignment::center);
    row->setDistribution(UIStackViewDistribution::fill);
    row->addArrangedSubview(leftTextField);
    row->addArrangedSubview(marginInnerView);
    row->addArrangedSubview(rightTextField);
    auto fields = stackOf(NSLayoutConstraintAxis::vertical, 10);
    fields->setAlignment(UIStackViewAlignment::center);
    fields->setLayoutMarginsRelativeArrangement(true);
    fields->setLayoutMargins({0, 19, 0, 19});
    fields->addArrangedSubview(topTextField);
    fields->addArrangedSubview(row);
    fields->addArrangedSubview(bottomTextField);
    column->addArrangedSubview(titles);
    column->addArrangedSubview(separatorLine);
    column->addArrangedSubview(fields);
    contentView().addSubview(column);
    fillSuperView(*column, {0, 0, 19, 0});
}

MarginCell::~MarginCell() = default;

// The texts hold the numbers as given, with no upper limit applied. The delegate is set here
// because the constructor can't yet share the cell.
void MarginCell::configure(const PageMargins& margins) {
    topTextField->setText(marginText(margins.top));
    rightTextField->setText(marginText(margins.right));
    bottomTextField->setText(marginText(margins.bottom));
    leftTextField->setText(marginText(margins.left));
    const auto me = sharedAs<MarginCell>();
    for (const auto& field : {topTextField, rightTextField, bottomTextField, leftTextField})
        field->setDelegate(me);
}

PageMargins MarginCell::read() const {
    return {marginValue(topTextField->text()), marginValue(rightTextField->text()),
            marginValue(bottomTextField->text()), marginValue(leftTextField->text())};
}

void MarginCell::textFieldDidChangeSelection(UITextField&) {
    onUpdateValue(read());
}

// Bounds only the field whose edit ended; the other three are reported as they read. "1.5" becomes
// 0.1, while "1" is within the limit and is shown as "1.0".
void MarginCell::textFieldDidEndEditing(UITextField& textField, UITextFieldDidEndEditingReason) {
    auto margins = read();
    float value = marginValue(textField.text());
    if (value > 1.0F) value = 0.1F;
    // One delegate serves all four fields, so the sender is told apart by its address.
    if (&textField == topTextField.get()) margins.top = value;
    if (&textField == rightTextField.get()) margins.right = value;
    if (&textField == bottomTextField.get()) margins.bottom = value;
    if (&textField == leftTextField.get()) margins.left = value;
    // The text is replaced as well, so that later reads give the bounded number and not what was
    // typed.
    textField.setText(marginText(value));
    onUpdateValue(margins);
}

}  // namespace plexora
