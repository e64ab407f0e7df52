// A pivot's document (pivots/<linkName>.json) through the address the pivot screen asks for.
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

// Asks a new backend for the address of the pivot whose document is the input. An error is
// accepted as an answer, but an address has to be on the local machine.
PLX_FUZZ_TARGET(pivot) {
    using namespace RIRavaRodidirov;
    plxfuzz::SampleDocumentInPlace document("apps/plexora_demo/inventory/pivots/Stock_By_Item.json", input);
    const auto backend = plxfuzz::freshSampleBackend();
    Reports::ReportInfo report;
    report.appOwner = "plexora_demo";
    report.appLinkName = "inventory";
    report.linkName = "Stock_By_Item";
    report.type = ComponentType::pivotTable;
    const auto address =
        plxfuzz::answerOf<std::string>([&](auto done) { backend->fetchPivotUrl(report, std::move(done)); });
    plxfuzz::check(address.has_value(), "the pivot's address does not answer");
    // The first test is for an answer, the second for an address in it, so value() is reached only
    // when both hold. Searching back from position 0 can match only at the start: a text opening
    // with "https" gives npos.
    if (address && *address)
        plxfuzz::check(address->value().rfind("http://127.0.0.1:", 0) == 0, "the pivot is served elsewhere");
    plxfuzz::settle();
}
