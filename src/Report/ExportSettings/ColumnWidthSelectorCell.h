/*
 * Declares a row that gets its state through configue and gives changes back through two
 * callbacks. updateValue carries the scaling and reloadUiForScaling asks for a new setup, so the
 * owner has to store the first to answer the second.
 */
#pragma once
// How a PDF sets its column widths: actual, by content, or scaled by a
// typed percentage (a text that is no integer counts as 100).

#include "Report/ExportSettings/ExportBaseCell.h"
#include "Report/ExportSettings/ExportViewModel.h"

#include "UIKit/UITextField.h"

#include <functional>
#include <memory>
#include <string>

namespace plexora {

class OptionView;

struct ColumnWidthSelectorCellModel {
    std::string caption;
    PDFConfiguration::Scaling scaling;
    // Read only when the scaling is a percentage.
    bool focusPercentage = false;
};

class ColumnWidthSelectorCell final : public ExportBaseCell, public UIKit::UITextFieldDelegate {
public:
    ColumnWidthSelectorCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ColumnWidthSelectorCell() override;
    std::string className() const override { return "ColumnWidthSelectorCell"; }

    // Asks the screen to reload; whether the percentage field takes focus.
    std::function<void(bool)> reloadUiForScaling = [](bool) {};
    // Called on taps and text changes, and by configue itself for the two choices without a
    // percentage. The empty default lets the row run before an owner sets it; an empty
    // std::function here would throw when called.
    std::function<void(const PDFConfiguration::Scaling&)> updateValue = [](const PDFConfiguration::Scaling&) {
    };

    const std::shared_ptr<UIKit::UIStackView> verticalStackView;
    const std::shared_ptr<UIKit::UILabel> title;
    const std::shared_ptr<UIKit::UILabel> rightView;
    const std::shared_ptr<UIKit::UIView> separatorLine;
    const std::shared_ptr<OptionView> choiceOneView;
    const std::shared_ptr<OptionView> choiceTwoView;
    const std::shared_ptr<OptionView> choiceThreeView;
    const std::shared_ptr<UIKit::UITextField> valueTextField;
    const std::shared_ptr<UIKit::UIImage> radio;
    const std::shared_ptr<UIKit::UIImage> intialimg;
    // The scaling last configured, not the last one tapped: a tap reaches it only through the next
    // configue.
    PDFConfiguration::Scaling selectedValue;

    void configue(const ColumnWidthSelectorCellModel& model);
    void buttonTapped(const UIKit::UIGestureRecognizer& sender);
    void textFieldDidChangeSelection(UIKit::UITextField& textField) override;
    void textFieldDidEndEditing(UIKit::UITextField& textField,
                                UIKit::UITextFieldDidEndEditingReason reason) override;
    void tintColorDidChange() override;

private:
    void mark(OptionView& chosen);
    void showPercentage(bool shown);
    // Kept for comparison with a tap's sender; any other sender counts as the third choice.
    std::shared_ptr<UIKit::UIGestureRecognizer> m_oneTap;
    std::shared_ptr<UIKit::UIGestureRecognizer> m_twoTap;
};

}  // namespace plexora
