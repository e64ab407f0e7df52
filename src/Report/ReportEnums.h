#pragma once
// Small values shared by the report screens: outcomes of report operations, gestures on record rows, the
// selection menu options and the report's own error.

#include "Report/ReportAction.h"

#include "RIRavaRodidirov/OpenUrl.h"

#include "Base/Error.h"
#include "Foundation/IndexPath.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace plexora {

// The outcome of a report operation.
struct ReportServiceOperations {
    struct FormSubmit {
        bool containsNewWindowOpenURL = false;
        // The form edited records the screen shows (not an add).
        bool editedRecords = false;
    };
    struct Refresh {
        bool needBaseRefresh = false;
        // Another screen's edit may have changed these rows: the rows loaded
        // so far come again and keep their place.
        bool keepsLoadedRows = false;
    };
    struct CustomAction {
        RIRavaRodidirov::Reports::CustomActionResponse response;
        std::shared_ptr<const void> presenter;
    };
    struct DeleteSuccessful {
        std::string message;
        std::vector<RIRavaRodidirov::OpenUrlTask> openUrlTasks;
        std::shared_ptr<const void> presenter;
    };
    struct DeleteFailed {
        std::string message;
        std::vector<RIRavaRodidirov::OpenUrlTask> openUrlTasks;
        std::shared_ptr<const void> presenter;
    };
    struct DuplicateSuccessful {
        std::string message;
    };
    struct OperationError {
        Base::Error error;
    };
    struct Default {};
    struct LoadMore {};
    struct OfflineSave {};
    using Payload = std::variant<FormSubmit, Refresh, CustomAction, DeleteSuccessful, DeleteFailed,
                                 DuplicateSuccessful, OperationError, Default, LoadMore, OfflineSave>;
    Payload payload = Default{};

    static ReportServiceOperations refresh(bool needBaseRefresh) { return {Refresh{needBaseRefresh}}; }
    // The records again; the report itself is kept.
    static ReportServiceOperations refreshRecords() { return refresh(false); }
    template <class T>
    const T* get() const {
        return std::get_if<T>(&payload);
    }
    template <class T>
    bool is() const {
        return std::holds_alternative<T>(payload);
    }
    // A record's delete (made, refused or not known) or duplicate, or an
    // edit of records: the rows loaded so far come again, so the list keeps
    // the place the person acted at.
    bool refetchesLoadedRows() const;
    // Shown after such a change, a failed one, or with a page more: the rows
    // in view stay where they were instead of the list going back to its top.
    bool keepsRowsInView() const;
};

// The loaders' `shouldCacheResponse`: whether the fetched page is stored in the cache.
struct ResponseCaching {
    static constexpr bool keep = true;
    static constexpr bool skip = false;
};

// A gesture on a record row.
struct ReportInteraction {
    enum class Kind : std::uint8_t { onTap = 0, longPress, overflowMenu, leftSwipeAction, rightSwipeAction };
    Kind kind = Kind::onTap;
    Foundation::IndexPath indexPath;
    std::shared_ptr<UIKit::UITableViewCell> cell;  // onTap, longPress
    std::shared_ptr<UIKit::UIView> sender;         // overflowMenu
    std::optional<ReportAction> action;            // swipes

    static ReportInteraction onTap(Foundation::IndexPath indexPath, std::shared_ptr<UIKit::UITableViewCell> cell);
    static ReportInteraction longPress(Foundation::IndexPath indexPath, std::shared_ptr<UIKit::UITableViewCell> cell);
    static ReportInteraction overflowMenu(Foundation::IndexPath indexPath, std::shared_ptr<UIKit::UIView> sender);
    static ReportInteraction leftSwipeAction(ReportAction action, Foundation::IndexPath indexPath);
    static ReportInteraction rightSwipeAction(ReportAction action, Foundation::IndexPath indexPath);
};

enum class ReportSelectionMenuOption : std::uint8_t { allRecords = 0, selectedRecords = 1 };
const std::vector<ReportSelectionMenuOption>& allReportSelectionMenuOptions();

class ReportUIError final : public Base::ErrorBase {
public:
    enum class Code : std::uint8_t { notificationError = 0, invalidState = 1 };
    explicit ReportUIError(Code code) : m_code(code) {}
    Code code() const { return m_code; }
    std::string localizedDescription() const override;
    static Base::Error make(Code code);
    // The report error's code when the error is one.
    static std::optional<Code> codeOf(const Base::Error& error);

private:
    Code m_code;
};

}  // namespace plexora
