#pragma once
// A row reading "More Setting" that calls its handler when its label is
// tapped; available to the settings screens, placed by none.

#include "UIKit/UITableViewCell.h"

#include <functional>
#include <memory>

namespace plexora {

class SingleLableView;

class MoreSettingCell final : public UIKit::UITableViewCell {
public:
    MoreSettingCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~MoreSettingCell() override;
    std::string className() const override { return "MoreSettingCell"; }

    std::function<void()> pushToMoreVc = [] {};
    const std::shared_ptr<SingleLableView> moreSetting;
};

}  // namespace plexora
