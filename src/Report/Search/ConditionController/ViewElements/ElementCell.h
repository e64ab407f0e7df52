#pragma once
// A plain row holding one element of a condition group, its text in the
// application font. Always the default style.

#include "Report/Search/ConditionController/DataSource/ConditionGroup.h"

#include "UIKit/UITableViewCell.h"

#include <memory>

namespace plexora {

class ElementCell final : public UIKit::UITableViewCell {
public:
    explicit ElementCell(UIKit::UITableViewCellStyle style = UIKit::UITableViewCellStyle::default_,
                         std::string reuseIdentifier = {});
    ~ElementCell() override;

    std::shared_ptr<const ElementProtocol> element = std::make_shared<ConditionElement>("", "", false);
    std::string className() const override { return "ElementCell"; }
};

}  // namespace plexora
