#pragma once
// A titled value with a drop-down mark (the file type, the page size): a
// tap anywhere on the row hands its mark to the screen, which opens the
// chooser anchored on it.

#include "Report/ExportSettings/ExportBaseCell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plexora {

class PickerOptionView;

struct SinglePickerViewCellModel {
    std::string title;
    std::vector<std::string> items;
    std::string value;
};

class SinglePickerViewCell final : public ExportBaseCell {
public:
    SinglePickerViewCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~SinglePickerViewCell() override;
    std::string className() const override { return "SinglePickerViewCell"; }

    std::function<void(UIKit::UIView&)> pushToSelect = [](UIKit::UIView&) {};
    const std::shared_ptr<PickerOptionView> fileNameView;
    // The choices the row stands for, kept for the screen; not shown.
    std::vector<std::string> items;

    void configure(const SinglePickerViewCellModel& model);
    void tapped();
};

}  // namespace plexora
