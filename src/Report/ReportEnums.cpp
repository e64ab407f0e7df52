#include "Report/ReportEnums.h"

#include "Utilities/Translator.h"

namespace plexora {

namespace {

struct FooterTexts {
    const char* destructive;
    const char* default_;
    const char* performing;
    const char* clearing;
    const char* singular;
    const char* plural;
};

const FooterTexts& textsOf(ReportFooterOperation::Kind kind) {
    static const FooterTexts table[] = {
        {"reportlisting.customsearch.clear", "reportlisting.customsearch.modify", "report.label.searching",
         "report.label.clearsearch", "customsave.clearallsearch.message", "customsave.clearallsearch.message"},
        {"reportlisting.filter.clear", "reportlisting.filter.modify", "report.label.filtering",
         "report.label.clearfilter", "customsave.clearallfilter.message", "customsave.clearallfilter.message.plural"},
        {"reportlisting.groupby.clear", "reportlisting.groupby.modify", "report.label.grouping",
         "report.label.cleargrouping", "customsave.clearallgroup.message", "customsave.clearallgroup.message.plural"},
        {"reportlisting.sort.clear", "reportlisting.sort.modify", "report.label.sorting", "report.label.clearsort",
         "customsave.clearallsort.message", "customsave.clearallsort.message.plural"},
        {nullptr, nullptr, "ui.label.loading", "ui.label.loading", nullptr, nullptr},
        {nullptr, nullptr, "ui.label.loading", "report.label.clearall", nullptr, nullptr},
    };
    return table[static_cast<std::size_t>(kind)];
}

std::optional<std::string> localizedOrNone(const char* key) {
    if (!key) return std::nullopt;
    return KQLocalizedString(key);
}

}  // namespace

std::optional<std::string> ReportFooterOperation::destructiveButtonTitle() const {
    return localizedOrNone(textsOf(kind).destructive);
}
std::optional<std::string> ReportFooterOperation::defaultButtonTitle() const {
    return localizedOrNone(textsOf(kind).default_);
}
std::optional<std::string> ReportFooterOperation::performingOperationString() const {
    return localizedOrNone(textsOf(kind).performing);
}
std::optional<std::string> ReportFooterOperation::clearingOperationString() const {
    return localizedOrNone(textsOf(kind).clearing);
}
std::optional<std::string> ReportFooterOperation::singularClearMessage() const {
    return localizedOrNone(textsOf(kind).singular);
}
std::optional<std::string> ReportFooterOperation::pluralClearMessage() const {
    return localizedOrNone(textsOf(kind).plural);
}
std::optional<std::string> ReportFooterOperation::clearMessage() const {
    if (kind == Kind::search) return pluralClearMessage();
    return itemCount < 2 ? singularClearMessage() : pluralClearMessage();
}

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
    if (auto* own = dynamic_cast<const ReportUIError*>(error.get())) return own->code();
    return std::nullopt;
}

}  // namespace plexora
