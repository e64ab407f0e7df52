// A report launcher's document (launchers/<linkName>.json) through the view a launcher opens.
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

#include "RIRavaRodidirov/ComponentData.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

// Puts the input in place of one launcher document and asks a new backend for the view of the
// report with that same link name.
PLX_FUZZ_TARGET(launcher) {
    using namespace RIRavaRodidirov;
    plxfuzz::SampleDocumentInPlace document("apps/plexora_demo/field_service/launchers/Work_Order_Launcher.json",
                                            input);
    const auto backend = plxfuzz::freshSampleBackend();
    Reports::ReportInfo report;
    report.appOwner = "plexora_demo";
    report.appLinkName = "field_service";
    report.linkName = "Work_Order_Launcher";
    const auto view =
        plxfuzz::answerOf<ComponentData>([&](auto done) { backend->fetchView(report, std::move(done)); });
    // Only the outer optional is tested, so an error handed to the callback counts as an answer
    // too.
    plxfuzz::check(view.has_value(), "the launcher's view does not answer");
    plxfuzz::settle();
}
