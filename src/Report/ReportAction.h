#pragma once
// Report menu actions, their permission flags and the small helpers that
// pick which actions a row or header shows. Only what the report foundation
// needs; the report actions area owns and extends these.

#include "Placeholder/ModuleArguments.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

// Where a chooser, confirmation or popover is anchored: a bar button, a view
// (its bounds), or neither (a phone's bottom sheet).
struct ActionAnchor {
    std::shared_ptr<UIKit::UIBarButtonItem> barButtonItem;
    std::shared_ptr<UIKit::UIView> sourceView;
};

struct ReportAction {
    enum class Kind : std::uint8_t {
        menuItem = 0,
        more,
        openUrlExport,
        copyLink,
        saveOffline,
        removeOffline,
        disableNotifications,
        showOnWatch,
        removeFromWatch,
    };
    Kind kind = Kind::more;
    std::optional<RIRavaRodidirov::Reports::MenuItem> item;  // menuItem
    std::size_t displayedActionCount = 0;                    // more
    std::string exportFileType;                              // openUrlExport
    std::optional<std::string> customName;                   // openUrlExport

    static ReportAction menuItem(RIRavaRodidirov::Reports::MenuItem item);
    static ReportAction more(std::size_t displayedActionCount);
    static ReportAction ofKind(Kind kind);
    // What a print task asks a loaded report or summary to do: a print or
    // PDF menu item without a name, or the PDF export without a custom name.
    static std::optional<ReportAction> onLoad(const std::optional<ReportLoadAction>& action);
    // What a menu, a header button and a swipe button read: the menu item's
    // own name, else the localised name of its kind.
    std::string title() const;
    std::string swipeTitle() const { return title(); }
    std::string buttonTitle() const;
    // The loader's text while the action runs.
    std::string operationString() const;
    // The image of a header or selection-mode bar button.
    std::shared_ptr<UIKit::UIImage> icon() const;
    // Client actions act on the device, not on the server.
    bool isClientAction() const;
    bool isCustomAction() const;
    bool operator==(const ReportAction&) const = default;

    struct Permissions {
        bool add = true, edit = true, delete_ = true, duplicate = true, bulkEdit = true, bulkDelete = true,
             bulkDuplicate = true, print = true, import = true, export_ = true, customAction = true,
             viewRecord = true, copyLink = false, offline = false, notification = false, watch = false;
        // Every action, the ones off by default (copy link, offline, notification, watch) too.
        static Permissions all() {
            return {.copyLink = true, .offline = true, .notification = true, .watch = true};
        }
        // Whether a menu item of this kind may show.
        bool permits(RIRavaRodidirov::Reports::MenuItem::Kind kind) const;
        // Whether an action may show: a menu item by its kind, "more" always,
        // export never (it comes from the device's copy), the rest by their switch.
        bool permits(const ReportAction& action) const;
        bool operator==(const Permissions&) const = default;
    };
};

class ReportActionUtility {
public:
    ReportActionUtility() = delete;
    static std::vector<ReportAction> reportActions(
        const std::vector<RIRavaRodidirov::Reports::MenuItem>& items);
    // The kinds of action a row of buttons takes; one of another kind ends the row in "more".
    struct Included {
        bool customActions = false;
        bool clientActions = false;
        static Included all() { return {.customActions = true, .clientActions = true}; }
    };
    static std::vector<ReportAction> displayableActions(const std::vector<ReportAction>& actions,
                                                        std::size_t maxCount, Included included);
    static std::vector<RIRavaRodidirov::Reports::MenuItem> filterMenuItems(
        const std::vector<RIRavaRodidirov::Reports::MenuItem>& items,
        const ReportAction::Permissions& permissions);
    // The add-record items among the menu items the report allows online:
    // all that the header of a board, a calendar or a map offers.
    static std::vector<ReportAction> addRecordActions(const RIRavaRodidirov::Reports::BaseReport& report);
};

// Performs a chosen action for a record; the report action presenter.
class ReportActionChooserProtocol {
public:
    virtual ~ReportActionChooserProtocol();
    virtual void didChoose(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                           const RIRavaRodidirov::Reports::Record& record) = 0;
    virtual void didChoose(const ReportAction& action, RIRavaRodidirov::Reports::MenuPosition position,
                           const RIRavaRodidirov::Reports::Record& record,
                           const std::shared_ptr<UIKit::UIView>& sourceView) = 0;
};

}  // namespace plexora
