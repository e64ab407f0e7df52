// The sample CRM service: the records of each module in crm.json, read
// afresh for each request (the file is small), searched and paged here.

#include "RIRavaRodidirov/LocalBackend.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Foundation/StringUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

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
// readable file. A module the file does not name has no records.
Result<std::vector<CRMFieldValue>> crmModuleRecords(const std::filesystem::path& folder, ModuleType module) {
    if (folder.empty()) return Base::makeUnexpected(noCRMService());
    std::ifstream in(folder / "crm.json", std::ios::binary);
    if (!in) return Base::makeUnexpected(noCRMService());
    std::ostringstream text;
    text << in.rdbuf();
    const auto document = nlohmann::json::parse(text.str(), nullptr, false);
    if (!document.is_object()) return Base::makeUnexpected(crmFault("The CRM records cannot be read."));
    std::vector<CRMFieldValue> records;
    const auto list = document.find(std::string(rawValue(module)));
    if (list == document.end() || !list->is_array()) return records;
    for (const auto& entry : *list) {
        if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_string()) continue;
        CRMFieldValue record;
        record.id = entry.at("id").get<std::string>();
        record.displayText = entry.value("displayText", std::string());
        record.moduleType = module;
        for (const auto& field : entry.value("fields", nlohmann::json::array()))
            if (field.is_object())
                record.keyvaluePairs.push_back(
                    {field.value("key", std::string()), field.value("value", std::string())});
        records.push_back(std::move(record));
    }
    return records;
}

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
        if (!crmRecordMatches(record, search) || skipped++ < start) continue;
        page.push_back(std::move(record));
        if (static_cast<int>(page.size()) == limit) break;
    }
    return page;
}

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
