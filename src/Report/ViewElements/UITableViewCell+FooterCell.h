#pragma once
// The look of the rows of the report footer's lists (search, query
// summary, history): title and detail colours and sizes that follow the
// preferred text size, and a hairline border for grouped rows without
// separators; and the one swipe action of such a row.

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <string>

namespace plexora {

// Title "clr_report_footer_cell_label" at the preferred size + 14, detail
// "clr_report_footer_cell_secondary_label" at + 12, the application font.
void applyFooterCellConfiguration(UIKit::UITableViewCell& cell);
// A 0.3-point layer border in the platform table's separator colour.
void applySeperatorBorder(UIKit::UITableViewCell& cell);
// A header or footer view's text label in the application font, regular, at
// its own size.
void applyHeaderFooterFont(UIKit::UIView& view);
// A row's only swipe action, titled `title`: it runs `act`, then tells the
// table it was performed.
std::shared_ptr<UIKit::UISwipeActionsConfiguration> singleSwipeAction(std::string title,
                                                                      std::function<void()> act);

}  // namespace plexora
