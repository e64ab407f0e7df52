#include "Report/QuickView/Layout/ReportLayoutProtocols.h"

namespace plexora {

BaseReportViewControllerProtocol::~BaseReportViewControllerProtocol() = default;
ChildReportViewControllerProtocol::~ChildReportViewControllerProtocol() = default;

}  // namespace plexora
