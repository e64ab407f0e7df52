#pragma once
// The button of the HTML alert (and of the action-loading card): a tint
// button whose background lights up while a finger is on it.

#include "Extensions/TintButton.h"

namespace plexora {

class AlertButton : public TintButton {
public:
    using TintButton::TintButton;
    ~AlertButton() override;

    void setHighlighted(bool highlighted) override;
};

}  // namespace plexora
