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

std::optional<std::string> lookupReportText(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

Result<std::vector<Choice>> LocalBackend::lookupChoices(const std::string& owner,
                                                        const LookupSettings& lookup,
                                                        const std::string& search, int start, int limit) {
    const auto folder = applicationFolder(owner, lookup.referenceApplicationName);
    std::error_code missing;
    if (folder.empty() || !std::filesystem::is_directory(folder, missing))
        return Base::makeUnexpected(lookupFault("The looked-up application \"" +
                                                lookup.referenceApplicationName + "\" does not exist."));
    if (lookup.referenceFormName.empty() || lookup.displayField.empty())
        return Base::makeUnexpected(lookupFault("The lookup names no form or no display field."));
    // The sample records exist once a report over the form has been read.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "reports", error)) {
        if (entry.path().extension() != ".json") continue;
        const auto text = lookupReportText(entry.path());
        if (!text) continue;
        auto definition = Reports::ReportDefinition::decode(*text);
        if (definition && definition->formLinkName == lookup.referenceFormName)
            (void)reportDefinition(owner, lookup.referenceApplicationName, entry.path().stem().string());
    }
    auto records =
        m_records->lookupRecords({owner, lookup.referenceApplicationName}, lookup.referenceFormName,
                                 lookup.displayField, search, start, limit);
    if (!records) return Base::makeUnexpected(records.error());
    std::vector<Choice> choices;
    choices.reserve(records->size());
    for (auto& record : *records)
        choices.push_back({std::move(record.recordID), std::move(record.displayText)});
    return choices;
}

}  // namespace RIRavaRodidirov
