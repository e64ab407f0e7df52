#pragma once
// The alert every report router shows for `showAlert`: the message and a
// "ui.label.done" button that runs the dismissal. Each router presents it
// from the screen it presents from.

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <string>

namespace plexora {

std::shared_ptr<UIKit::UIAlertController> makeReportRouterAlert(const std::string& message,
                                                                std::function<void()> dismissed);

}  // namespace plexora
