/*
 * Starts the fetch when the screen loads and passes on the outcome. A view that names a component
 * goes to the router; an error, or a view without a component, hides the loader and is shown on
 * the screen.
 */
#pragma once
// Between the launcher's screen, its fetch and its router.

#include "OpenUrl/ReportLauncher/ReportLaunchProtocols.h"

namespace plexora {

class ReportLaunchPresenter final : public ReportLaunchPresenterProtocol,
                                    public ReportLaunchInteractorOutputProtocol {
public:
    ReportLaunchPresenter(std::shared_ptr<ReportLaunchRouterProtocol> router,
                          std::shared_ptr<ReportLaunchInteractorInputProtocol> interactor);
    ~ReportLaunchPresenter() override;

    void setView(std::weak_ptr<ReportLauncherViewProtocol> view) override { m_view = std::move(view); }
    void viewDidLoad() override;
    std::optional<std::string> screenTitle() const override;

    void didFetch(const RIRavaRodidirov::ComponentData& componentData) override;
    void didFailToFetch(const Base::Error& error) override;

    const std::shared_ptr<ReportLaunchRouterProtocol>& router() const { return m_router; }
    const std::shared_ptr<ReportLaunchInteractorInputProtocol>& interactor() const { return m_interactor; }

private:
    // Weak because the screen owns this presenter; a strong pointer here would form a cycle that
    // keeps both alive.
    std::weak_ptr<ReportLauncherViewProtocol> m_view;
    std::shared_ptr<ReportLaunchRouterProtocol> m_router;
    std::shared_ptr<ReportLaunchInteractorInputProtocol> m_interactor;
};

}  // namespace plexora
