// The sample's crm.json through the backend's CRM calls a form's CRM field makes: each module's
// first page, a search, and the first record's details.
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldValues.h"

PLX_FUZZ_TARGET(crm) {
    using namespace RIRavaRodidirov;
    plxfuzz::SampleDocumentInPlace document("crm.json", input);
    const auto backend = plxfuzz::freshSampleBackend();
    for (auto module : {ModuleType::leads, ModuleType::contacts, ModuleType::accounts, ModuleType::potentials,
                        ModuleType::cases, ModuleType::vendors, ModuleType::products, ModuleType::users}) {
        const auto page = backend->crmRecords(module, "", 0, 20);
        (void)backend->crmRecords(module, "a", 1, 5);
        if (page && !page->empty()) (void)backend->crmRecord(module, page->front().id);
    }
}
