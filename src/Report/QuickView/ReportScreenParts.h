#pragma once
// What the phone and tablet listing screens share: the selection limit's
// toast, select all in section and row order up to the limit, and embedding
// or detaching the child layout.

#include "Foundation/IndexPath.h"
#include "Foundation/NotificationCenter.h"

#include <memory>
#include <vector>

namespace UIKit {
class UILabel;
class UIViewController;
}  // namespace UIKit

namespace plexora {

class BaseReportViewControllerProtocol;
class ChildReportViewControllerProtocol;
class QuickViewDataSource;

namespace ReportScreenParts {

// Posted when a record's picture has arrived: the listing lays its rows out again.
const Foundation::Notification::Name& imageLoadedNotification();

// The hidden "report.selectall.maxlimit" toast for a limit of `limit` rows.
std::shared_ptr<UIKit::UILabel> makeSelectAllToastLabel(int limit);

// The rows select all picks, in section (group) and row order, at most
// `limit`; each is selected in the child, without animation, as it is picked.
std::vector<Foundation::IndexPath> selectAllRows(const QuickViewDataSource& dataSource,
                                                 ChildReportViewControllerProtocol* child, int limit);

// Takes the child's view out of its host and the child from its parent.
void detachChild(ChildReportViewControllerProtocol* child);

// Adds a child without a parent to the host, its view on top; true when it was added.
bool attachChild(UIKit::UIViewController& host, ChildReportViewControllerProtocol& child,
                 std::weak_ptr<BaseReportViewControllerProtocol> baseReportView);

}  // namespace ReportScreenParts

}  // namespace plexora
