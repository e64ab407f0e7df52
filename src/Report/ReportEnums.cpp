/*
 * Answers which service operations refetch or keep the listing's rows, packs row gestures into one
 * interaction value, and converts report error codes to and from the general error type.
 */
#include "Report/ReportEnums.h"

namespace plexora {

bool ReportServiceOperations::refetchesLoadedRows() const {
    // The two types that carry a flag return its value at once; a FormSubmit with the flag off
    // answers false without reaching the types below.
    if (const auto* submit = get<FormSubmit>()) return submit->editedRecords;
    if (const auto* refresh = get<Refresh>()) return refresh->keepsLoadedRows;
    return is<DeleteSuccessful>() || is<DeleteFailed>() || is<DuplicateSuccessful>();
}

// Wider than refetchesLoadedRows: LoadMore and OperationError keep the rows without refetching
// them, while a Refresh still depends on its flag.
bool ReportServiceOperations::keepsRowsInView() const {
    return refetchesLoadedRows() || is<OperationError>() || is<LoadMore>();
}

// The factories fill the values by position: a tap or long press sets the cell, an overflow menu
// the sender view, a swipe the action, and the other slots stay empty.
ReportInteraction ReportInteraction::onTap(Foundation::IndexPath indexPath,
                                           std::shared_ptr<UIKit::UITableViewCell> cell) {
    return {Kind::onTap, indexPath, std::move(cell), nullptr, std::nullopt};
}
ReportInteraction ReportInteraction::longPress(Foundation::IndexPath indexPath,
                                               std::shared_ptr<UIKit::UITableViewCell> cell) {
    return {Kind::longPress, indexPath, std::move(cell), nullptr, std::nullopt};
}
ReportInteraction ReportInteraction::overflowMenu(Foundation::IndexPath indexPath,
                                                  std::shared_ptr<UIKit::UIView> sender) {
    return {Kind::overflowMenu, indexPath, nullptr, std::move(sender), std::nullopt};
}
ReportInteraction ReportInteraction::leftSwipeAction(ReportAction action, Foundation::IndexPath indexPath) {
    return {Kind::leftSwipeAction, indexPath, nullptr, nullptr, std::move(action)};
}
ReportInteraction ReportInteraction::rightSwipeAction(ReportAction action, Foundation::IndexPath indexPath) {
    return {Kind::rightSwipeAction, indexPath, nullptr, nullptr, std::move(action)};
}

const std::vector<ReportSelectionMenuOption>& allReportSelectionMenuOptions() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<ReportSelectionMenuOption> all{ReportSelectionMenuOption::allRecords,
                                                            ReportSelectionMenuOption::selectedRecords};
    return all;
}

std::string ReportUIError::localizedDescription() const {
    return m_code == Code::notificationError ? "The report notification could not be changed"
                                             : "The report is not in a state for this operation";
}

Base::Error ReportUIError::make(Code code) {
    return Base::makeError<ReportUIError>(code);
}

std::optional<ReportUIError::Code> ReportUIError::codeOf(const Base::Error& error) {
    // The pointer form of dynamic_cast gives null for an error of another type, so such an error
    // yields nullopt instead of throwing.
    if (auto* own = dynamic_cast<const ReportUIError*>(error.get())) return own->code();
    return std::nullopt;
}

}  // namespace plexora
