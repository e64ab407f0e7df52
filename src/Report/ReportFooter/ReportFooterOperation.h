#pragma once
// One footer operation with the model its screen edits and, when it opens a
// screen, the delegate that screen answers (operations made from a screen's
// answer carry none). Also the texts of its loaders, its modify-or-clear
// menu and the clear confirmation, and the user's answer to that menu.

#include "Form/SelectionList/SelectionConfiguration.h"
#include "Form/SelectionList/SelectionProtocols.h"
#include "Report/ReportFooter/FilterSelectionModel.h"
#include "Report/ReportFooter/QuerySummaryModel.h"
#include "Report/ReportFooter/SortModel.h"
#include "Report/Search/SearchModel.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace plexora {

class GroupSortModuleDelegate {
public:
    virtual ~GroupSortModuleDelegate();
    virtual void didApply(const SortModel& model, GroupSortModuleType module) = 0;
};

struct ReportFooterOperation {
    struct Search {
        std::weak_ptr<SearchModuleDelegate> delegate;
        SearchModel model;
    };
    struct Filter {
        std::weak_ptr<SelectionModuleDelegate> delegate;
        FilterSelectionModel model;
        SelectionConfiguration configuration;
    };
    struct GroupBy {
        std::weak_ptr<GroupSortModuleDelegate> delegate;
        SortModel model;
    };
    struct SortBy {
        std::weak_ptr<GroupSortModuleDelegate> delegate;
        SortModel model;
    };
    struct ShowHideColumns {
        std::weak_ptr<SelectionModuleDelegate> delegate;
        ColumnSelectionModel model;
        SelectionConfiguration configuration;
    };
    struct QuerySummary {
        std::weak_ptr<QuerySummaryModuleDelegate> delegate;
        QuerySummaryModel model;
    };
    // In the order of the cases.
    enum class Case : unsigned char { search, filter, groupBy, sortBy, showHideColumns, querySummary };

    std::variant<Search, Filter, GroupBy, SortBy, ShowHideColumns, QuerySummary> kind;

    Case which() const { return Case(kind.index()); }
    template <class T>
    const T* get() const {
        return std::get_if<T>(&kind);
    }

    // Localised texts: the loader while applying and while clearing, the
    // menu's modify and clear buttons and the clear confirmation (none for
    // show or hide columns and the query summary).
    std::string performingOperationString() const;
    std::string clearingOperationString() const;
    std::optional<std::string> defaultButtonTitle() const;
    std::optional<std::string> destructiveButtonTitle() const;
    std::optional<std::string> singularClearMessage() const;
    std::optional<std::string> pluralClearMessage() const;
    // The clear confirmation's message: always the plural one for a search,
    // else singular below two chosen values or columns.
    std::optional<std::string> clearMessage() const;
};

enum class ReportFooterMenuOption : unsigned char { perform, remove, cancel };

}  // namespace plexora
