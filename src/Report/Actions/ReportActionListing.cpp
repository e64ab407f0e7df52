/*
 * Forwards the action a row's gesture chose, with its record, to chooseReportAction in the
 * presenter.
 */
#include "Report/Actions/ReportActionListing.h"

namespace plexora {

void ReportActionListing::didChoose(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                                    const RIRavaRodidirov::Reports::Record& record) {
    chooseReportAction(action, position, record);
}

void ReportActionListing::didChoose(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                                    const RIRavaRodidirov::Reports::Record& record,
                                    const std::shared_ptr<UIKit::UIView>& sourceView) {
    // The view becomes the anchor that menus and popovers opened by the action can point at; the
    // anchor's first member stays null.
    chooseReportAction(action, position, record, {nullptr, sourceView});
}

}  // namespace plexora
