#pragma once
// A column or column set row: a check or radio mark, its title, and for a
// column hidden in the report a note saying so.

#include "Report/ExportSettings/ExportColumnSectionDataSource.h"

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>

namespace plexora {

class ColumnSelectionCell : public UIKit::UITableViewCell {
public:
    ColumnSelectionCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ColumnSelectionCell() override;
    std::string className() const override { return "ColumnSelectionCell"; }

    std::optional<ColumnSelectionCellModel> model;
    const std::shared_ptr<UIKit::UIStackView> horizontalStackView;
    const std::shared_ptr<UIKit::UIImageView> selectButton;
    const std::shared_ptr<UIKit::UILabel> title;
    const std::shared_ptr<UIKit::UILabel> hiddenColumnLabel;
    const std::shared_ptr<UIKit::UIView> separatorLine;

    void configure(const ColumnSelectionCellModel& model);
    // Redraws the mark from the model's selected flag; the model stays.
    void toggleBttn();
    void tintColorDidChange() override;
};

}  // namespace plexora
