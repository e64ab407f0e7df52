#pragma once
// The password screen's clear row: one label in the cell's tint colour.

#include "UIKit/UITableViewCell.h"

#include <memory>

namespace plexora {

class ClearPasswordCell final : public UIKit::UITableViewCell {
public:
    ClearPasswordCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ClearPasswordCell() override;
    std::string className() const override { return "ClearPasswordCell"; }
    void tintColorDidChange() override;

    const std::shared_ptr<UIKit::UILabel> titleLabel;
};

}  // namespace plexora
