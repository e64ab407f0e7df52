/*
 * Finds the texts for a footer operation in a table of localisation keys indexed by the
 * operation's kind, and chooses between the singular and plural clear message by counting what the
 * model holds. The public text methods share one row lookup, and keys that may be null pass
 * through a helper that turns null into none.
 */
#include "Report/ReportFooter/ReportFooterOperation.h"

#include "Utilities/Translator.h"

namespace plexora {

GroupSortModuleDelegate::~GroupSortModuleDelegate() = default;
QuerySummaryModuleDelegate::~QuerySummaryModuleDelegate() = default;

namespace {

// One row per case, in the order of the cases; null: no text.
struct FooterOperationTexts {
    const char* performing;
    const char* clearing;
    const char* modify;
    const char* clear;
    const char* singular;
    const char* plural;
};

// Rows are found by position alone and nothing checks the order, so a new or moved alternative in
// the operation's variant needs the same change here. Search uses one key for both singular and
// plural.
constexpr FooterOperationTexts footerOperationTexts[] = {
    {"report.label.searching", "report.label.clearsearch", "reportlisting.customsearch.modify",
     "reportlisting.customsearch.clear", "customsave.clearallsearch.message",
     "customsave.clearallsearch.message"},
    {"report.label.filtering", "report.label.clearfilter", "reportlisting.filter.modify",
     "reportlisting.filter.clear", "customsave.clearallfilter.message",
     "customsave.clearallfilter.message.plural"},
    {"report.label.grouping", "report.label.cleargrouping", "reportlisting.groupby.modify",
     "reportlisting.groupby.clear", "customsave.clearallgroup.message",
     "customsave.clearallgroup.message.plural"},
    {"report.label.sorting", "report.label.clearsort", "reportlisting.sort.modify",
     "reportlisting.sort.clear", "customsave.clearallsort.message", "customsave.clearallsort.message.plural"},
    {"ui.label.loading", "ui.label.loading", nullptr, nullptr, nullptr, nullptr},
    {"ui.label.loading", "report.label.clearall", nullptr, nullptr, nullptr, nullptr},
};

const FooterOperationTexts& textsOf(const ReportFooterOperation& operation) {
    // A grouping operation is the third alternative, so its index 2 picks the row that starts with
    // the grouping loader text.
    return footerOperationTexts[operation.kind.index()];
}

std::optional<std::string> localisedOrNone(const char* key) {
    // Null marks a kind without such a text and must not reach the translator as a key.
    if (!key) return std::nullopt;
    return KQLocalizedString(key);
}

}  // namespace

std::string ReportFooterOperation::performingOperationString() const {
    return KQLocalizedString(textsOf(*this).performing);
}

std::string ReportFooterOperation::clearingOperationString() const {
    return KQLocalizedString(textsOf(*this).clearing);
}

std::optional<std::string> ReportFooterOperation::defaultButtonTitle() const {
    return localisedOrNone(textsOf(*this).modify);
}

std::optional<std::string> ReportFooterOperation::destructiveButtonTitle() const {
    return localisedOrNone(textsOf(*this).clear);
}

std::optional<std::string> ReportFooterOperation::singularClearMessage() const {
    return localisedOrNone(textsOf(*this).singular);
}

std::optional<std::string> ReportFooterOperation::pluralClearMessage() const {
    return localisedOrNone(textsOf(*this).plural);
}

std::optional<std::string> ReportFooterOperation::clearMessage() const {
    // Kinds without a branch below stay at 0 and take the singular path, where their null key
    // gives none.
    std::size_t items = 0;
    if (const auto* filter = get<Filter>()) {
        // Counts chosen values, not filters: two values picked in a single filter already make 2
        // and give the plural.
        items = filter->model.selectedIndexPaths().size();
    } else if (const auto* group = get<GroupBy>()) {
        items = group->model.sortedColumns.size();
    } else if (const auto* sort = get<SortBy>()) {
        items = sort->model.sortedColumns.size();
    } else if (get<Search>()) {
        return pluralClearMessage();
    }
    return items < 2 ? singularClearMessage() : pluralClearMessage();
}

}  // namespace plexora
