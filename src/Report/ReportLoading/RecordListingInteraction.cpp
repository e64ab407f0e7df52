/*
 * Translates a gesture on a record row into at most one didChoose call, carrying the action, the
 * menu position it came from, the record and, except for swipes, a view. A tap has to find its
 * action in the report's configuration and passes several filters on the way; the other gestures
 * need only the record. A gesture with no record or no usable action ends silently.
 */
#include "Report/ReportLoading/RecordListingInteraction.h"

#include "UIKit/UITableViewCell.h"

namespace plexora {

using RIRavaRodidirov::Reports::MenuPosition;
using Kind = ReportInteraction::Kind;

RecordListingInteractionProtocol::~RecordListingInteractionProtocol() = default;

namespace {

std::shared_ptr<UIKit::UIView> contentViewOf(const std::shared_ptr<UIKit::UITableViewCell>& cell) {
    return cell ? cell->contentViewPtr() : nullptr;
}

}  // namespace

// Taps leave early because didTapRow looks the record up itself, after checking that a report is
// loaded.
void RecordListingInteraction::didInteract(const ReportInteraction& interaction) {
    if (interaction.kind == Kind::onTap) {
        didTapRow(interaction.indexPath, interaction.cell);
        return;
    }
    auto found = record(interaction.indexPath);
    if (!found) return;
    switch (interaction.kind) {
        case Kind::longPress:
            didChoose(ReportAction::more(0), MenuPosition::longPress, *found, contentViewOf(interaction.cell));
            break;
        case Kind::overflowMenu:
            didChoose(ReportAction::more(0), MenuPosition::overflowMenu, *found, interaction.sender);
            break;
        // The swiped button brings its own action; without one the swipe is ignored.
        case Kind::leftSwipeAction:
            if (interaction.action) didChoose(*interaction.action, MenuPosition::leftSwipe, *found);
            break;
        case Kind::rightSwipeAction:
            if (interaction.action) didChoose(*interaction.action, MenuPosition::rightSwipe, *found);
            break;
        case Kind::onTap:
            break;
    }
}

void RecordListingInteraction::didTapRow(const Foundation::IndexPath& indexPath,
                                         const std::shared_ptr<UIKit::UITableViewCell>& cell) {
    const auto& loaded = state().report;
    if (!loaded) return;
    auto found = record(indexPath);
    if (!found) return;
    // Also guards the front() call below, which is undefined on an empty vector.
    if (!loaded->baseReport || loaded->baseReport->dataBlocks.empty()) return;
    const auto& menus = loaded->baseReport->dataBlocks.front().menuActions;
    auto entry = menus.find(MenuPosition::rowTap);
    if (entry == menus.end() || entry->second.empty()) return;
    // Narrows the configured actions in steps: first by what the report allows for this record,
    // online or offline, then by permissions. An action without an item has no kind to check and
    // is dropped.
    auto allowed = loaded->baseReport->filterAllowedAction(entry->second, *found, accessingOfflineReport());
    const auto permissions = actionPermissions();
    std::vector<ReportAction> kept;
    for (const auto& action : ReportActionUtility::reportActions(allowed)) {
        if (action.item && permissions.permits(action.item->kind)) kept.push_back(action);
    }
    auto shown = ReportActionUtility::displayableActions(kept, 1, {.customActions = true});
    if (shown.empty()) return;
    didChoose(shown.front(), MenuPosition::rowTap, *found, contentViewOf(cell));
}

}  // namespace plexora
