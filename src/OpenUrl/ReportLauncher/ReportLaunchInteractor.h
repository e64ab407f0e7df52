#pragma once
// Fetches the view of the launcher's report: the server names the report's
// real kind and sends its first data with it.

#include "OpenUrl/ReportLauncher/ReportLaunchProtocols.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/OpenUrl.h"

namespace plexora {

class ReportLaunchInteractor final : public ReportLaunchInteractorInputProtocol,
                                     public std::enable_shared_from_this<ReportLaunchInteractor> {
public:
    ReportLaunchInteractor(RIRavaRodidirov::Component component,
                           RIRavaRodidirov::PrintOrPDFInfo::UrlAction action);
    ~ReportLaunchInteractor() override;

    void setInteractorOutput(std::weak_ptr<ReportLaunchInteractorOutputProtocol> output) override {
        m_interactorOutput = std::move(output);
    }
    void fetchReport() override;
    std::string componentLinkName() const override { return m_component.linkName(); }

    RIRavaRodidirov::PrintOrPDFInfo::UrlAction action() const { return m_action; }

private:
    std::weak_ptr<ReportLaunchInteractorOutputProtocol> m_interactorOutput;
    RIRavaRodidirov::Component m_component;
    RIRavaRodidirov::PrintOrPDFInfo::UrlAction m_action;
};

}  // namespace plexora
