/*
 * Builds a table with its data source and delegate already set, leaving the caller to add it to a
 * view and constrain it.
 */
#include "Form/LiveForm/Helpers/ScreenTable.h"

namespace plexora {

std::shared_ptr<UIKit::UITableView> makeScreenTable(
    UIKit::UITableViewStyle style, const std::shared_ptr<UIKit::UITableViewDataSource>& dataSource,
    const std::shared_ptr<UIKit::UITableViewDelegate>& delegate) {
    auto table = UIKit::UIView::make<UIKit::UITableView>(UIKit::CGRect{}, style);
    // Left on, the zero frame would become constraints that conflict with the screen's own.
    table->setTranslatesAutoresizingMaskIntoConstraints(false);
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    return table;
}

}  // namespace plexora
