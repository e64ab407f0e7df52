#pragma once
// A title over a subtitle beside a drop-down mark; it reacts to no tap.
// Available to the settings screens, placed by none.

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace plexora {

struct PrintBatchCellModel {
    std::string title;
    std::string subtitle;
};

class PrintBatchCell final : public UIKit::UITableViewCell {
public:
    PrintBatchCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~PrintBatchCell() override;
    std::string className() const override { return "PrintBatchCell"; }

    const std::shared_ptr<UIKit::UIStackView> horizontalStackView;
    const std::shared_ptr<UIKit::UILabel> titleLabel;
    const std::shared_ptr<UIKit::UILabel> subTitleLabel;
    const std::shared_ptr<UIKit::UIStackView> verticalStackView;
    const std::shared_ptr<UIKit::UIImageView> iconView1;

    void configure(const PrintBatchCellModel& model);
};

}  // namespace plexora
