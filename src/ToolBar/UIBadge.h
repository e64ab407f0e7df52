#pragma once
// A red count bubble: white digits on red, 18 points high, at least as wide,
// so one digit makes a circle and longer values a pill.

#include "UIKit/UILabel.h"

#include <optional>
#include <string>

namespace plexora {

class UIBadge : public UIKit::UILabel {
public:
    UIBadge();
    ~UIBadge() override;

    std::optional<std::string> badgeValue;
    void setupViews();
};

}  // namespace plexora
