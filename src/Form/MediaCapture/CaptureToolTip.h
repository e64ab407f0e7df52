#pragma once
// The field's tool tip on a capture screen (audio, signature, annotation,
// scribbler), in the hint under the screen's navigation bar: only a compact
// form shows it there, a regular one shows it beside the field.

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class FormViewDelegate;

// Nothing without a tip, or once the form is gone.
void showCaptureToolTip(UIKit::UIViewController& screen, const std::weak_ptr<FormViewDelegate>& form,
                        const std::optional<std::string>& tip, double duration);

}  // namespace plexora
