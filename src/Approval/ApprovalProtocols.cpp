#include "Approval/ApprovalProtocols.h"

namespace plexora {

ApprovalFormListOutputProtocol::~ApprovalFormListOutputProtocol() = default;
ApprovalPopListProtocol::~ApprovalPopListProtocol() = default;
ApprovalListSplitViewProtocol::~ApprovalListSplitViewProtocol() = default;
ApprovalSummaryViewProtocol::~ApprovalSummaryViewProtocol() = default;

}  // namespace plexora
