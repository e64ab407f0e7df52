#pragma once
// Row updates of the form table run in one batch, with or without animation.

#include "UIKit/Forward.h"

#include <functional>

namespace plexora {

void batchUpdates(UIKit::UITableView& tableView, const std::function<void()>& updates,
                  std::function<void(bool)> completion);
// Without animation, view animations are off process-wide from the start of
// the batch until it completes; they are switched back on even when the
// caller gave no completion.
void batchUpdates(UIKit::UITableView& tableView, const std::function<void()>& updates,
                  std::function<void(bool)> completion, bool animated);

}  // namespace plexora
