// An application's application.json through what the screens ask of it: the section list (with
// and without an environment), a component's offline flag, the components by link name, and a
// report's definition, which names its form by the document's display name.
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/SectionList.h"

PLX_FUZZ_TARGET(application) {
    using namespace RIRavaRodidirov;
    plxfuzz::SampleDocumentInPlace document("apps/plexora_demo/field_service/application.json", input);
    const auto backend = plxfuzz::freshSampleBackend();
    const auto list = backend->loadSectionList("plexora_demo", "field_service", std::nullopt);
    (void)backend->loadSectionList("plexora_demo", "field_service",
                                   EnvironmentInfo{Environment::development, std::string("u1")});
    const auto app = Application::minimal("plexora_demo", "field_service");
    (void)plxfuzz::answerOf<std::vector<Component>>([&](auto done) {
        backend->fetchComponents(app, {"All_Work_Orders", "Dashboard"}, std::nullopt, std::move(done));
    });
    if (list)
        if (auto component = list->component("All_Work_Orders")) (void)backend->isOfflineEnabled(*component);
    for (const char* report : {"All_Work_Orders", "Site_Map", "Work_Order_Notes"})
        (void)backend->reportDefinition("plexora_demo", "field_service", report);
}
