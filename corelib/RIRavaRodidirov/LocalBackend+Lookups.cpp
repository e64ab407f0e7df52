// Lookup pages from the records of the looked-up form. Every name that
// arrives from a form becomes a bound parameter or a checked path component.

#include "RIRavaRodidirov/LocalBackend.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"

#include <fstream>
#include <sstream>

namespace RIRavaRodidirov {

namespace {

Base::Error lookupFault(const std::string& message) {
    return Base::makeError<Base::GenericError>(message);
}

// A file that cannot be opened gives none, while an empty file gives an empty text, so the caller
// skips the first and leaves the second for decodedReport to judge.
std::optional<std::string> lookupReportText(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Checks the names, reads the form's reports so that their sample records exist, then asks the
// store for one page. The search text, start and limit reach the store as they came. Unlike
// lookupChoicesNamed, it answers a missing application or an unnamed form with an error.
Result<std::vector<Choice>> LocalBackend::lookupChoices(const std::string& owner,
                                                        const LookupSettings& lookup,
                                                        const std::string& search, int start, int limit) {
    const auto folder = applicationFolder(owner, lookup.referenceApplicationName);
    // With an error code passed in, a path that cannot be examined counts as no directory instead
    // of throwing.
    std::error_code missing;
    if (folder.empty() || !std::filesystem::is_directory(folder, missing))
        return Base::makeUnexpected(lookupFault("The looked-up application \"" +
                                                lookup.referenceApplicationName + "\" does not exist."));
    if (lookup.referenceFormName.empty() || lookup.displayField.empty())
        return Base::makeUnexpected(lookupFault("The lookup names no form or no display field."));
    // The sample records exist once a report over the form has been read.
    for (const auto& report :
         reportsOverForm(owner, lookup.referenceApplicationName, lookup.referenceFormName))
        (void)reportDefinition(owner, lookup.referenceApplicationName, report);
    // The results of the report reads above are dropped: one that fails does not stop the lookup,
    // which goes on with the records the store holds by then.
    auto records =
        recordStore()->lookupRecords({owner, lookup.referenceApplicationName}, lookup.referenceFormName,
                                     lookup.displayField, search, start, limit);
    // A busy store is told through storeInUse; other errors go to the caller unchanged.
    if (!records)
        return Base::makeUnexpected(isStoreBusy(records.error()) ? storeInUse(records.error())
                                                                 : records.error());
    std::vector<Choice> choices;
    choices.reserve(records->size());
    for (auto& record : *records)
        choices.push_back({std::move(record.recordID), std::move(record.displayText)});
    return choices;
}

// Finds choices by the text they show. A lookup without a form, a display field or an application
// folder gives an empty list, not an error. Nothing is seeded here, so the records have to be in
// the store already; fetchLookupPage does that first for the page function it is handed.
Result<std::vector<Choice>> LocalBackend::lookupChoicesNamed(const std::string& owner,
                                                             const LookupSettings& lookup,
                                                             const std::string& text) {
    if (lookup.referenceFormName.empty() || lookup.displayField.empty() ||
        applicationFolder(owner, lookup.referenceApplicationName).empty())
        return std::vector<Choice>{};
    // Enough for every record spelled alike: the ones equal to the text come first.
    constexpr int kNamedAtMost = 200;
    auto records =
        recordStore()->lookupRecordsNamed({owner, lookup.referenceApplicationName}, lookup.referenceFormName,
                                          lookup.displayField, text, kNamedAtMost);
    if (!records)
        return Base::makeUnexpected(isStoreBusy(records.error()) ? storeInUse(records.error())
                                                                 : records.error());
    std::vector<Choice> choices;
    choices.reserve(records->size());
    for (auto& record : *records)
        choices.push_back({std::move(record.recordID), std::move(record.displayText)});
    return choices;
}

// Runs the page function once withSeededForm has been through the form's reports. The names are
// copied into the closure because it may run after the caller's lookup settings are gone.
void LocalBackend::fetchLookupPage(const std::string& owner, const LookupSettings& lookup,
                                   std::function<Result<std::vector<Choice>>(LocalBackend&)> page,
                                   CompletionHandler<std::vector<Choice>> completion) {
    readWhenSeeded<std::vector<Choice>>(
        [owner, app = lookup.referenceApplicationName, form = lookup.referenceFormName](
            LocalBackend& self, Base::UniqueFunction<void(Result<Base::Unit>)> then) {
            self.withSeededForm(owner, app, form, std::move(then));
        },
        std::move(page), std::move(completion));
}

// Names the reports by their file names without the extension: reports/Open_Orders.json over the
// form gives "Open_Orders". They come in the directory's order, which is unspecified.
std::vector<std::string> LocalBackend::reportsOverForm(const std::string& owner,
                                                       const std::string& appLinkName,
                                                       const std::string& formLinkName) const {
    std::vector<std::string> reports;
    const auto folder = applicationFolder(owner, appLinkName);
    if (folder.empty() || formLinkName.empty()) return reports;
    // An application without a reports folder gives an empty range through the error code, hence
    // no reports and no exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "reports", error)) {
        if (entry.path().extension() != ".json") continue;
        const auto text = lookupReportText(entry.path());
        if (!text) continue;
        // A report that does not decode is passed over like one that cannot be opened, so one
        // damaged file does not hide the others.
        auto definition = decodedReport(entry.path(), *text);
        if (definition && definition->formLinkName == formLinkName)
            reports.push_back(entry.path().stem().string());
    }
    return reports;
}

// Calls back once: with success after the last report, at once when no report lies over the form,
// or with the first failure.
void LocalBackend::withSeededForm(const std::string& owner, const std::string& appLinkName,
                                  const std::string& formLinkName,
                                  Base::UniqueFunction<void(Result<Base::Unit>)> then) {
    // Each report's seed waits for the one before it; seeded ones answer at once.
    struct Next {
        // Recursion by position. For two reports, position 0 seeds the first, position 1 the
        // second, and position 2 equals the size and ends the chain. The backend is held by
        // reference and must outlive it.
        static void seed(LocalBackend& backend, std::string owner, std::string app,
                         std::vector<std::string> reports, std::size_t at,
                         Base::UniqueFunction<void(Result<Base::Unit>)> then) {
            if (at == reports.size()) return then(Base::Unit{});
            // The name is copied out because the list is moved into the callback within the same
            // call that takes the name.
            const std::string report = reports[at];
            backend.withSeededReport(
                owner, app, report,
                [&backend, owner, app, reports = std::move(reports), at,
                 then = std::move(then)](Result<Reports::ReportDefinition> done) mutable {
                    // The first failure ends the chain; the reports after it are not tried.
                    if (!done) return then(Base::makeUnexpected(done.error()));
                    seed(backend, std::move(owner), std::move(app), std::move(reports), at + 1,
                         std::move(then));
                });
        }
    };
    Next::seed(*this, owner, appLinkName, reportsOverForm(owner, appLinkName, formLinkName), 0,
               std::move(then));
}

}  // namespace RIRavaRodidirov
