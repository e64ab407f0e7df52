#pragma once
// A 286-point row with one centred, faded message: the column list when a
// search matches nothing.

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace plexora {

class NoContentLableCell final : public UIKit::UITableViewCell {
public:
    NoContentLableCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~NoContentLableCell() override;
    std::string className() const override { return "NoContentLableCell"; }

    const std::shared_ptr<UIKit::UILabel> title;
    void setContentText(const std::string& text);
};

}  // namespace plexora
