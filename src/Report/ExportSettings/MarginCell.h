#pragma once
// The margins row: four number fields around a page drawing. Every edit
// reports the four margins (top, right, bottom, left) as they stand; ending
// an edit bounds that field (above 1.0, or no number, is 0.1) and reports again.

#include "Report/ExportSettings/ExportBaseCell.h"
#include "Report/ExportSettings/ExportViewModel.h"

#include "UIKit/UITextField.h"

#include <functional>
#include <memory>
#include <string>

namespace plexora {

class MargingInnerView;

// A margin field's text: a full-stop decimal, else 0.1.
float marginValue(const std::string& text);
// The shortest text that reads back as the same number ("0.1", "1.0").
std::string marginText(float value);

class MarginCell final : public ExportBaseCell, public UIKit::UITextFieldDelegate {
public:
    MarginCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~MarginCell() override;
    std::string className() const override { return "MarginCell"; }

    std::function<void(const PageMargins&)> onUpdateValue = [](const PageMargins&) {};
    const std::shared_ptr<UIKit::UILabel> titleLabel;
    const std::shared_ptr<UIKit::UILabel> subTitleLabel;
    const std::shared_ptr<UIKit::UITextField> topTextField;
    const std::shared_ptr<UIKit::UITextField> rightTextField;
    const std::shared_ptr<UIKit::UITextField> leftTextField;
    const std::shared_ptr<UIKit::UITextField> bottomTextField;
    const std::shared_ptr<MargingInnerView> marginInnerView;

    void configure(const PageMargins& margins);
    void textFieldDidChangeSelection(UIKit::UITextField& textField) override;
    void textFieldDidEndEditing(UIKit::UITextField& textField,
                                UIKit::UITextFieldDidEndEditingReason reason) override;

private:
    PageMargins read() const;
};

}  // namespace plexora
