#pragma once
// The view type row: list or summary, list to start with. The sheet does not
// set it from its value, so it shows the choice last made on it.

#include "Report/ExportSettings/ExportBaseCell.h"
#include "Report/ExportSettings/ExportViewModel.h"

#include <functional>
#include <memory>

namespace plexora {

class PrinterOptionViewTypeCell final : public ExportBaseCell {
public:
    PrinterOptionViewTypeCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~PrinterOptionViewTypeCell() override;
    std::string className() const override { return "PrinterOptionViewTypeCell"; }

    std::function<void(ExportViewType)> onUpdateValue = [](ExportViewType) {};
    const std::shared_ptr<UIKit::UISegmentedControl> segmentView;
    const std::shared_ptr<UIKit::UILabel> titleLabel;
    const std::shared_ptr<UIKit::UIStackView> verticalStackView;
    // The hairline under the row, shown for the list view only.
    const std::shared_ptr<UIKit::UIView> separator;

    void segmentedControlValueChanged(UIKit::UISegmentedControl& control);

private:
    void addSeparator();
};

}  // namespace plexora
