#pragma once
// Fetches the application's section list for the SDK section-list module and
// prepares its custom font before handing it on.

#include "UISDK/SectionListView/SectionListViewProtocols.h"

#include "RIRavaRodidirov/Application.h"

#include <memory>

namespace plexora {

class SectionListViewInteractor : public SectionListViewInteractorInputProtocol,
                                  public std::enable_shared_from_this<SectionListViewInteractor> {
public:
    explicit SectionListViewInteractor(RIRavaRodidirov::Application application);
    ~SectionListViewInteractor() override;

    std::shared_ptr<SectionListViewInteractorOutputProtocol> interactorOutput() const override {
        return m_interactorOutput.lock();
    }
    void setInteractorOutput(const std::shared_ptr<SectionListViewInteractorOutputProtocol>& output) override {
        m_interactorOutput = output;
    }
    // From the server, uncached; the interactor lives until the answer comes.
    void fetchSectionList() override;
    // The name the host gave, else the one the device last had for the
    // application (its cached list, the cached application list); none
    // rather than the link name, which is no name to show.
    std::optional<std::string> appDisplayName() const override;

    const RIRavaRodidirov::Application& application() const { return m_application; }

private:
    std::weak_ptr<SectionListViewInteractorOutputProtocol> m_interactorOutput;
    RIRavaRodidirov::Application m_application;
};

}  // namespace plexora
