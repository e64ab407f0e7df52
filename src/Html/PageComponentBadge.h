#pragma once
// The number badge on a compact bar button: a red pill with white text, a
// circle for one digit; hidden without a number of at least 1.

#include "UIKit/UILabel.h"

#include <optional>
#include <string>

namespace plexora {

class PageComponentBadge final : public UIKit::UILabel {
public:
    PageComponentBadge();
    ~PageComponentBadge() override;

    // The text last shown; none while hidden.
    const std::optional<std::string>& badgeValue() const { return m_badgeValue; }
    void show(std::optional<int> badge);

private:
    std::optional<std::string> m_badgeValue;
};

}  // namespace plexora
