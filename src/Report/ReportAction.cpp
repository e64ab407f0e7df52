/*
 * Turns report menu items and device-side commands into one tagged value, and answers what a
 * button needs from it: text, progress text, image and permission. The factories set the kind and
 * its payload; the query methods switch on that kind and read the menu item only when it is
 * present. Permission and space are separate questions: the permits overloads decide whether an
 * action may show, while displayableActions decides how much of a list fits before the rest folds
 * into "more". It checks no permissions itself, so filtering has to come first.
 */
#include "Report/ReportAction.h"

#include "Constants/SharedAssets.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Utilities/Translator.h"

#include "UIKit/UIImage.h"

namespace plexora {

using RIRavaRodidirov::Reports::MenuItem;

ReportAction ReportAction::menuItem(MenuItem item) {
    ReportAction action;
    action.kind = Kind::menuItem;
    action.item = std::move(item);
    return action;
}

// The count is how many actions stand before "more", so the folded ones begin at that index of the
// full list. It takes part in equality: more(0) and more(1) are different actions.
ReportAction ReportAction::more(std::size_t displayedActionCount) {
    ReportAction action;
    action.kind = Kind::more;
    action.displayedActionCount = displayedActionCount;
    return action;
}

// Leaves the payload at its defaults. A menuItem made this way has no item, so title() falls back
// to "View Record" and permits() refuses it.
ReportAction ReportAction::ofKind(Kind kind) {
    ReportAction action;
    action.kind = kind;
    return action;
}

std::optional<ReportAction> ReportAction::onLoad(const std::optional<ReportLoadAction>& action) {
    if (!action) return std::nullopt;
    switch (action->kind) {
        case ReportLoadAction::Kind::print:
            return menuItem(MenuItem{MenuItem::Kind::print, {}, std::nullopt, std::nullopt});
        case ReportLoadAction::Kind::pdf:
            // Only this case passes the load action's file name on, in the menu item's last field.
            return menuItem(MenuItem{MenuItem::Kind::pdf, {}, std::nullopt, action->fileName});
        case ReportLoadAction::Kind::pdfExport: {
            ReportAction exported = ofKind(Kind::openUrlExport);
            exported.exportFileType = "PDF";
            return exported;
        }
    }
    return std::nullopt;
}

namespace {

// The title of a menu item the server gave no name. "PDF", "View Record"
// and "Import" read the same in every language.
std::string unnamedItemTitle(MenuItem::Kind kind) {
    switch (kind) {
        case MenuItem::Kind::customAction:
            // A custom action has no standard wording, so without a server name its title is
            // empty.
            return {};
        case MenuItem::Kind::add:
            return KQLocalizedString("report.label.add");
        case MenuItem::Kind::edit:
        case MenuItem::Kind::bulkEdit:
            return KQLocalizedString("ui.label.edit");
        case MenuItem::Kind::delete_:
            return KQLocalizedString("ui.label.delete");
        case MenuItem::Kind::duplicate:
            return KQLocalizedString("recordsummary.label.duplicate");
        case MenuItem::Kind::print:
            return KQLocalizedString("recordsummary.label.print");
        case MenuItem::Kind::viewRecord:
            return "View Record";
        case MenuItem::Kind::import:
            return "Import";
        case MenuItem::Kind::export_:
            return KQLocalizedString("ui.label.export");
        case MenuItem::Kind::pdf:
            return "PDF";
    }
    return {};
}

// Picks the tablet or phone drawing where both exist; export, PDF and custom actions use one for
// both. viewRecord and import yield nullopt, which icon() turns into a null image.
std::optional<SharedAssets> itemIcon(MenuItem::Kind kind) {
    const bool tablet = isPadIdiom();
    switch (kind) {
        case MenuItem::Kind::export_:
        case MenuItem::Kind::pdf:
            return SharedAssets::icExport;
        case MenuItem::Kind::customAction:
            return SharedAssets::icCustomAction;
        case MenuItem::Kind::add:
            return tablet ? SharedAssets::icReportIpadAdd : SharedAssets::icAdd;
        case MenuItem::Kind::edit:
        case MenuItem::Kind::bulkEdit:
            return tablet ? SharedAssets::icReportIpadEdit : SharedAssets::icEdit;
        case MenuItem::Kind::delete_:
            return tablet ? SharedAssets::icReportIpadDelete : SharedAssets::icDelete;
        case MenuItem::Kind::duplicate:
            return tablet ? SharedAssets::icReportIpadDuplicate : SharedAssets::icDuplicate;
        case MenuItem::Kind::print:
            return tablet ? SharedAssets::icReportIpadPrint : SharedAssets::icPrint;
        case MenuItem::Kind::viewRecord:
        case MenuItem::Kind::import:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::string ReportAction::title() const {
    switch (kind) {
        case Kind::menuItem:
            if (item && !item->name.empty()) return item->name;
            // An absent item is treated as viewRecord, so the empty optional is not dereferenced.
            return unnamedItemTitle(item ? item->kind : MenuItem::Kind::viewRecord);
        case Kind::more:
            return KQLocalizedString("ui.label.more");
        case Kind::openUrlExport:
            return KQLocalizedString("ui.label.export");
        case Kind::copyLink:
            return KQLocalizedString("recordlisting.label.copylink");
        case Kind::saveOffline:
            return KQLocalizedString("recordlisting.label.saveoffline");
        case Kind::removeOffline:
            return KQLocalizedString("recordlisting.label.removeoffline");
        case Kind::disableNotifications:
            return KQLocalizedString("recordlisting.label.disablenotifications");
        case Kind::showOnWatch:
            return KQLocalizedString("sectionsettings.label.showreportonapplewatch");
        case Kind::removeFromWatch:
            return KQLocalizedString("sectionsettings.label.removereportonapplewatch");
    }
    return {};
}

std::string ReportAction::buttonTitle() const {
    if (kind == Kind::saveOffline) return KQLocalizedString("ui.label.download");
    return title();
}

// Only export, delete and duplicate menu items have a text of their own; the rest, openUrlExport
// included, get the general loading text.
std::string ReportAction::operationString() const {
    if (kind == Kind::menuItem && item) {
        switch (item->kind) {
            case MenuItem::Kind::export_:
                return KQLocalizedString("report.action.downloading");
            case MenuItem::Kind::delete_:
                return KQLocalizedString("recordsummary.label.deleting");
            case MenuItem::Kind::duplicate:
                return KQLocalizedString("recordsummary.label.duplicating");
            default:
                break;
        }
    }
    return KQLocalizedString("ui.label.loading");
}

// Null is a normal result: viewRecord and import items, openUrlExport and the client actions other
// than copyLink have no image, so a caller has to expect it.
std::shared_ptr<UIKit::UIImage> ReportAction::icon() const {
    std::optional<SharedAssets> asset;
    if (kind == Kind::menuItem && item) {
        asset = itemIcon(item->kind);
    } else if (kind == Kind::more) {
        asset = isPadIdiom() ? SharedAssets::icReportIpadMore : SharedAssets::icMoreVertical;
    } else if (kind == Kind::copyLink) {
        asset = SharedAssets::icCopyLink;
    }
    return asset ? templateImage(*asset) : nullptr;
}

// displayableActions relies on this list to end a button row; a new device-side kind left out of
// it would take a direct button.
bool ReportAction::isClientAction() const {
    return kind == Kind::copyLink || kind == Kind::saveOffline || kind == Kind::removeOffline ||
           kind == Kind::disableNotifications || kind == Kind::showOnWatch || kind == Kind::removeFromWatch;
}

bool ReportAction::isCustomAction() const {
    return kind == Kind::menuItem && item && item->kind == MenuItem::Kind::customAction;
}

// PDF shares the export flag, while edit and bulkEdit each have their own although they share a
// title and an icon.
bool ReportAction::Permissions::permits(MenuItem::Kind itemKind) const {
    switch (itemKind) {
        case MenuItem::Kind::customAction:
            return customAction;
        case MenuItem::Kind::add:
            return add;
        case MenuItem::Kind::edit:
            return edit;
        case MenuItem::Kind::delete_:
            return delete_;
        case MenuItem::Kind::duplicate:
            return duplicate;
        case MenuItem::Kind::print:
            return print;
        case MenuItem::Kind::viewRecord:
            return viewRecord;
        case MenuItem::Kind::bulkEdit:
            return bulkEdit;
        case MenuItem::Kind::import:
            return import;
        case MenuItem::Kind::export_:
        case MenuItem::Kind::pdf:
            return export_;
    }
    return false;
}

bool ReportAction::Permissions::permits(const ReportAction& action) const {
    switch (action.kind) {
        case Kind::menuItem:
            return action.item && permits(action.item->kind);
        case Kind::more:
            return true;
        case Kind::openUrlExport:
            return false;
        case Kind::copyLink:
            return copyLink;
        // One flag covers saving and removing the offline copy, so the pair is permitted or
        // refused together; the two watch actions work the same way.
        case Kind::saveOffline:
        case Kind::removeOffline:
            return offline;
        case Kind::disableNotifications:
            return notification;
        case Kind::showOnWatch:
        case Kind::removeFromWatch:
            return watch;
    }
    return false;
}

ReportActionChooserProtocol::~ReportActionChooserProtocol() = default;

std::vector<ReportAction> ReportActionUtility::reportActions(const std::vector<MenuItem>& items) {
    std::vector<ReportAction> actions;
    actions.reserve(items.size());
    for (const auto& item : items) actions.push_back(ReportAction::menuItem(item));
    return actions;
}

std::vector<ReportAction> ReportActionUtility::addRecordActions(
    const RIRavaRodidirov::Reports::BaseReport& report) {
    std::vector<ReportAction> actions;
    // The report's own filter runs before the kind check, so an add item it drops isn't offered.
    // Several add items each become an action.
    for (const auto& item : report.filterAllowedAction(report.menuItems, false)) {
        if (item.kind == MenuItem::Kind::add) actions.push_back(ReportAction::menuItem(item));
    }
    return actions;
}

// The result never exceeds maxCount, and "more" counts towards it. With room for two and neither
// group included, add, edit, delete gives add, more(1); add, custom also gives add, more(1); add,
// edit comes back unchanged.
std::vector<ReportAction> ReportActionUtility::displayableActions(const std::vector<ReportAction>& actions,
                                                                  std::size_t maxCount, Included included) {
    if (maxCount == 1) {
        // A lone action is shown as it is, even a custom or client one that `included` leaves out,
        // as "more" would take the same slot. Two or more collapse into more(0).
        if (actions.size() == 1) return actions;
        if (actions.empty()) return {};
        return {ReportAction::more(0)};
    }
    std::vector<ReportAction> taken;
    for (std::size_t i = 0; i < actions.size() && i < maxCount; ++i) {
        const auto& action = actions[i];
        // The first excluded action ends the row even when later ones would qualify: custom, add,
        // edit with room for two gives just more(0).
        if ((action.isCustomAction() && !included.customActions) ||
            (action.isClientAction() && !included.clientActions)) {
            auto count = taken.size();
            taken.push_back(ReportAction::more(count));
            return taken;
        }
        taken.push_back(action);
    }
    // Actions were left over, so the last one taken gives its slot to "more" and joins the folded
    // ones, hence size - 1. The empty check covers maxCount 0, where back() would have no element.
    if (taken.size() < actions.size() && !taken.empty()) {
        taken.back() = ReportAction::more(taken.size() - 1);
    }
    return taken;
}

// Decides by kind alone, so items of one kind stay or go together; order and repeats are
// preserved.
std::vector<MenuItem> ReportActionUtility::filterMenuItems(const std::vector<MenuItem>& items,
                                                           const ReportAction::Permissions& permissions) {
    std::vector<MenuItem> kept;
    for (const auto& item : items) {
        if (permissions.permits(item.kind)) kept.push_back(item);
    }
    return kept;
}

}  // namespace plexora
