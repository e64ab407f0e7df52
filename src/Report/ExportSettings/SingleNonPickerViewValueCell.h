#pragma once
// The column row of the export sheet: the chosen columns' summary; a tap
// hands the row to the screen, which opens the column selection on it.

#include "Report/ExportSettings/ExportBaseCell.h"

#include <functional>
#include <memory>
#include <string>

namespace plexora {

class PickerOptionView;

class SingleNonPickerViewValueCell final : public ExportBaseCell {
public:
    SingleNonPickerViewValueCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~SingleNonPickerViewValueCell() override;
    std::string className() const override { return "SingleNonPickerViewValueCell"; }

    std::function<void(UIKit::UIView&)> toPushSelectVC = [](UIKit::UIView&) {};
    const std::shared_ptr<PickerOptionView> subValuePickerTwoView;
    std::string value;

    void configure(const std::string& value);
    void callDelegate();
};

}  // namespace plexora
