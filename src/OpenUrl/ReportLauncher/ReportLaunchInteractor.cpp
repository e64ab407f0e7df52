#include "OpenUrl/ReportLauncher/ReportLaunchInteractor.h"

#include "Dispatcher/ComponentInfoResolution.h"
#include "Dispatcher/SectionListUtil.h"

#include "Dispatch/DispatchQueue.h"
#include "RIRavaRodidirov/ComponentData.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/ReportService.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

ReportLaunchInteractor::ReportLaunchInteractor(RR::Component component, RR::PrintOrPDFInfo::UrlAction action)
    : m_component(std::move(component)), m_action(action) {}

ReportLaunchInteractor::~ReportLaunchInteractor() = default;

void ReportLaunchInteractor::fetchReport() {
    const auto& application = m_component.application();
    RR::Reports::ReportInfo report;
    report.openUrlInfo = SectionListUtil::getOpenURLInfo(componentInfo(m_component), application);
    report.appOwner = application.appOwnerName;
    report.appLinkName = application.appLinkName;
    report.linkName = m_component.linkName();
    report.type = RR::ComponentType::report;
    report.notificationEnabled = false;
    // The answer may come after the screen has gone: the interactor stays
    // until it does, and tells a presenter that is still there. It is taken
    // on the main queue's next turn, so an answer given at once does not
    // replace the launcher while its stack is still showing it.
    RR::KQReportService::shared()->fetchView(
        report, [self = shared_from_this()](RR::Result<RR::ComponentData> result) {
            Dispatch::DispatchQueue::main().async([self, result = std::move(result)] {
                auto output = self->m_interactorOutput.lock();
                if (!output) return;
                if (result)
                    output->didFetch(result.value());
                else
                    output->didFailToFetch(result.error());
            });
        });
}

}  // namespace plexora
