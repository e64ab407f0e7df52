/*
 * Sits at the centre of the module's ownership: it owns the interactor and the router but refers
 * to the view weakly, because the view owns the presenter and a strong link back would keep both
 * alive for good.
 */
#pragma once
// Shows the loader titled with the application's name while the list loads,
// then the shell or the error.

#include "UISDK/SectionListView/SectionListViewProtocols.h"

#include <memory>

namespace plexora {

class SectionListPresenter : public SectionListViewPresenterProtocol, public SectionListViewInteractorOutputProtocol {
public:
    SectionListPresenter(const std::shared_ptr<SectionListViewProtocol>& view,
                         std::shared_ptr<SectionListViewInteractorInputProtocol> interactor,
                         std::shared_ptr<SectionListRouterProtocol> router);
    ~SectionListPresenter() override;

    std::shared_ptr<SectionListViewInteractorInputProtocol> interactor() const override { return m_interactor; }
    // Lets the presenter be made first and the interactor attached afterwards; this has to happen
    // before viewDidLoad(), which fetches nothing without one.
    void setInteractor(std::shared_ptr<SectionListViewInteractorInputProtocol> interactor) override {
        m_interactor = std::move(interactor);
    }
    // Null once the screen is gone. Callers hold the returned pointer for a whole step, so the
    // view cannot vanish halfway through it.
    std::shared_ptr<SectionListViewProtocol> view() const { return m_view.lock(); }
    void setView(const std::shared_ptr<SectionListViewProtocol>& view) { m_view = view; }
    const std::shared_ptr<SectionListRouterProtocol>& router() const { return m_router; }

    void viewDidLoad() override;
    void homeBarButtonAction() override;
    void reloadSectionList() override;
    void didFetch(const RIRavaRodidirov::SectionList& sectionList) override;
    void didFailToFetchSectionList(const Base::Error& error) override;

private:
    std::shared_ptr<SectionListViewInteractorInputProtocol> m_interactor;
    std::weak_ptr<SectionListViewProtocol> m_view;
    std::shared_ptr<SectionListRouterProtocol> m_router;
};

}  // namespace plexora
