#pragma once
// A row of the preference list: the value's display name beside a radio
// image that follows the row's selection.

#include "UIKit/UITableViewCell.h"

#include <string>

namespace plexora {

struct ExportPreferencePickerCellModel;

class ExportPreferencePickerCell final : public UIKit::UITableViewCell {
public:
    ExportPreferencePickerCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ExportPreferencePickerCell() override;
    std::string className() const override { return "ExportPreferencePickerCell"; }

    void configure(const ExportPreferencePickerCellModel& model);
    void setSelected(bool selected, bool animated) override;
};

}  // namespace plexora
