#pragma once
// The table a child screen lays out by constraints and is both the data
// source and the delegate of (the sub-form row editor, the rows listing).

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"

#include <memory>

namespace plexora {

std::shared_ptr<UIKit::UITableView> makeScreenTable(
    UIKit::UITableViewStyle style, const std::shared_ptr<UIKit::UITableViewDataSource>& dataSource,
    const std::shared_ptr<UIKit::UITableViewDelegate>& delegate);

}  // namespace plexora
