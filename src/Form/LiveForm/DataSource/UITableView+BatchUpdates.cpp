/*
 * Runs a table's row updates as one batch: the overload with a flag passes the animated case to
 * the plain one, and otherwise brackets the batch with UIKit's global animation switch.
 */
#include "Form/LiveForm/DataSource/UITableView+BatchUpdates.h"

#include "UIKit/UITableView.h"
#include "UIKit/UIView.h"

namespace plexora {

void batchUpdates(UIKit::UITableView& tableView, const std::function<void()>& updates,
                  std::function<void(bool)> completion) {
    tableView.performBatchUpdates(updates, std::move(completion));
}

void batchUpdates(UIKit::UITableView& tableView, const std::function<void()>& updates,
                  std::function<void(bool)> completion, bool animated) {
    if (animated) {
        batchUpdates(tableView, updates, std::move(completion));
        return;
    }
    UIKit::UIView::setAnimationsEnabled(false);
    tableView.performBatchUpdates(updates, [completion = std::move(completion)](bool finished) {
        // Switched back on before the caller's completion runs, so animations it starts are not
        // suppressed.
        UIKit::UIView::setAnimationsEnabled(true);
        if (completion) completion(finished);
    });
}

}  // namespace plexora
