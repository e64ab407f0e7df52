/*
 * Defines the destructors of the approval role interfaces and decides when a summary counts as
 * empty, looking only at its three lists, not its component type.
 */
#include "Approval/ApprovalProtocols.h"

namespace plexora {

ApprovalFormListOutputProtocol::~ApprovalFormListOutputProtocol() = default;
ApprovalPopListProtocol::~ApprovalPopListProtocol() = default;
ApprovalListSplitViewProtocol::~ApprovalListSplitViewProtocol() = default;
ApprovalSummaryViewProtocol::~ApprovalSummaryViewProtocol() = default;

bool isEmptySummary(const RIRavaRodidirov::ApprovalSummary& summary) {
    return summary.recordValues.empty() && summary.history.empty() && summary.buttons.empty();
}

}  // namespace plexora
