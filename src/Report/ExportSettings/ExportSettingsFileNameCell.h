#pragma once
// The file name row: a titled text field that reports every change of its
// text, of any length and content, as typed.

#include "Report/ExportSettings/ExportBaseCell.h"

#include "UIKit/UITextField.h"

#include <functional>
#include <memory>
#include <string>

namespace plexora {

class PickerOptionView;

struct ExportSettingsFileNameCellModel {
    std::string title;
    std::string value;
    std::string placeholder;
};

class ExportSettingsFileNameCell final : public ExportBaseCell, public UIKit::UITextFieldDelegate {
public:
    ExportSettingsFileNameCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ExportSettingsFileNameCell() override;
    std::string className() const override { return "ExportSettingsFileNameCell"; }

    std::function<void(const std::string&)> onUpdateValue = [](const std::string&) {};
    const std::shared_ptr<PickerOptionView> fileNameView;

    void configure(const ExportSettingsFileNameCellModel& model);
    void textFieldDidChangeSelection(UIKit::UITextField& textField) override;
};

}  // namespace plexora
