// The sample CRM service: the records of each module in crm.json, read
// afresh for each request (the file is small), searched and paged here.

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Foundation/StringUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace RIRavaRodidirov {

namespace {

using PlexoraError::CommonError;

Base::Error noCRMService() {
    return Base::makeError<CommonError>(CommonError::Case::connection, CommonError::serverUnreachableDetail,
                                        std::string("No CRM service is connected."));
}

Base::Error crmFault(const std::string& message) {
    return Base::makeError<CommonError>(CommonError::Case::data, CommonError::invalidInputDetail, message);
}

// The module's records as the file lists them; an error when there is no
// readable file. A module the file does not name has no records; a record
// that cannot be read is left out, logged.
Result<std::vector<CRMFieldValue>> crmModuleRecords(const std::filesystem::path& folder, ModuleType module) {
    namespace jr = jsonreading;
    // Having no folder and having no document in it end in the same error, as if no service were
    // connected. A document that is there but cannot be read is a data fault instead, so the two
    // cases stay apart for the caller.
    if (folder.empty()) return Base::makeUnexpected(noCRMService());
    const auto path = folder / "crm.json";
    auto document = localbackend::readSampleDocument(localbackend::SampleDocument::crm, path);
    if (!document)
        return Base::makeUnexpected(
            crmFault("The CRM records cannot be read: " + document.error()->localizedDescription()));
    if (!*document) return Base::makeUnexpected(noCRMService());
    const std::string name(rawValue(module));
    std::vector<CRMFieldValue> records;
    const nlohmann::json* list = nullptr;
    try {
        // The list is read in its own try: a module member of the wrong shape fails the whole
        // request, while a fault inside one record further down costs only that record. The
        // pointer leads into the document, which must therefore stay alive until the loop is done.
        list = &jr::array(**document, name.c_str(), "");
    } catch (const jr::Fault& fault) {
        return Base::makeUnexpected(
            crmFault("The CRM records cannot be read: " + localbackend::documentFault(path, fault)));
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The place names what the log points at: for a module named "X", the second field of the
        // third record is "X[2].fields[1]".
        const auto where = name + "[" + std::to_string(i) + "]";
        try {
            const auto& entry = jr::object((*list)[i], where);
            CRMFieldValue record;
            record.id = jr::text(entry, "id", where);
            // An id is what crmRecord finds a record by, so one without a usable id is not listed.
            if (record.id.empty()) jr::wrongMember(where, "id", "a text that is not empty");
            record.displayText = jr::text(entry, "displayText", where);
            record.moduleType = module;
            const auto& fields = jr::array(entry, "fields", where);
            for (std::size_t k = 0; k < fields.size(); ++k) {
                const auto at = where + ".fields[" + std::to_string(k) + "]";
                const auto& field = jr::object(fields[k], at);
                record.keyvaluePairs.push_back({jr::text(field, "key", at), jr::text(field, "value", at)});
            }
            // The record joins the list only after its last field was read, so a fault halfway
            // never leaves a partly filled record behind.
            records.push_back(std::move(record));
        } catch (const jr::Fault& fault) {
            printOnDebug("LocalBackend: a CRM record is left out: " +
                         localbackend::documentFault(path, fault));
        }
    }
    return records;
}

// An empty search matches each record. Otherwise the display text is tried first, then the field
// values; field keys are not searched.
bool crmRecordMatches(const CRMFieldValue& record, const std::string& search) {
    if (search.empty() || Foundation::Strings::localizedStandardContains(record.displayText, search))
        return true;
    return std::any_of(record.keyvaluePairs.begin(), record.keyvaluePairs.end(), [&](const Choice& field) {
        return Foundation::Strings::localizedStandardContains(field.value, search);
    });
}

}  // namespace

Result<std::vector<CRMFieldValue>> LocalBackend::crmRecords(ModuleType module, const std::string& search,
                                                            int start, int limit) const {
    if (start < 0 || limit < 1)
        return Base::makeUnexpected(crmFault("A page of CRM records starts at 0 and holds at least one."));
    auto all = crmModuleRecords(m_sampleAppFolder, module);
    if (!all) return all;
    std::vector<CRMFieldValue> page;
    int skipped = 0;
    for (auto& record : *all) {
        // The order of the two tests matters: the counter moves only for records that match, so
        // start counts matches, not records in the file. With start 2 and limit 2 over matches A
        // to E, A and B are skipped, C and D are returned and E is not looked at.
        if (!crmRecordMatches(record, search) || skipped++ < start) continue;
        page.push_back(std::move(record));
        if (static_cast<int>(page.size()) == limit) break;
    }
    return page;
}

// This reads the module afresh and takes the first record with the id, so of duplicates the one
// listed earlier in the file wins. The record is moved out of the local list, which is discarded
// anyway.
Result<CRMFieldValue> LocalBackend::crmRecord(ModuleType module, const std::string& id) const {
    auto all = crmModuleRecords(m_sampleAppFolder, module);
    if (!all) return Base::makeUnexpected(all.error());
    const auto found =
        std::find_if(all->begin(), all->end(), [&](const CRMFieldValue& record) { return record.id == id; });
    if (found == all->end())
        return Base::makeUnexpected(crmFault("No CRM record has the id \"" + id + "\"."));
    return std::move(*found);
}

}  // namespace RIRavaRodidirov
