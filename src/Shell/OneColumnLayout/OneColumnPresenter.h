#pragma once
// Between the one-column list and the section-list interactor: shows each
// delivered list, switches to the no-component screen for an empty one
// while online, and rebuilds the shell when the layout changed.

#include "SectionList/SectionListInteractorProtocols.h"
#include "Shell/OneColumnLayout/OneColumnProtocols.h"

#include <memory>

namespace plexora {

class SectionListInteractor;

class OneColumnPresenter : public OneColumnPresenterProtocol,
                           public SectionListInteractorOutputProtocol,
                           public std::enable_shared_from_this<OneColumnPresenter> {
public:
    OneColumnPresenter(const std::shared_ptr<OneColumnListViewProtocol>& view,
                       std::shared_ptr<SectionListInteractorInputProtocol> interactor,
                       std::shared_ptr<OneColumnRouterProtocol> router);
    ~OneColumnPresenter() override;

    std::shared_ptr<OneColumnListViewProtocol> view() const { return m_view.lock(); }
    const std::shared_ptr<OneColumnRouterProtocol>& router() const { return m_router; }
    const std::shared_ptr<SectionListInteractorInputProtocol>& interactor() const { return m_interactor; }

    void viewDidLoad() override;
    void push(const std::shared_ptr<UIKit::UIViewController>& componentController) override;
    void didSelect(const RIRavaRodidirov::Component& component) override;
    void didTapSettings(const RIRavaRodidirov::SectionList& sectionList) override;
    void fetchSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo, bool offline) override;
    void filter(const std::optional<std::string>& searchText) override;
    void changeInLayout(const RIRavaRodidirov::SectionList& sectionList) override;
    void changeIn(const std::shared_ptr<UIKit::UIViewController>& sectionController) override;
    void reloadSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) override;

    void sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool isFromFile) override;
    void sectionListLoadedForSearchString(const RIRavaRodidirov::SectionList& sectionList) override;
    void sectionListLoaded(const Base::Error& error) override;

private:
    std::weak_ptr<OneColumnListViewProtocol> m_view;
    std::shared_ptr<OneColumnRouterProtocol> m_router;
    std::shared_ptr<SectionListInteractorInputProtocol> m_interactor;
};

// A list has content when its first section holds a component.
bool hasContent(const RIRavaRodidirov::SectionList& sectionList);
// The environment of a shell screen that answers the open-URL handler's questions.
RIRavaRodidirov::OptionalEnvironmentInfo shellEnvironment(
    const std::shared_ptr<UIKit::UIViewController>& screen);
// In the screen's place, the shell for the list's layout on the same
// interactor and in the screen's environment.
void changeShellLayout(const std::shared_ptr<SectionListInteractor>& interactor,
                       const RIRavaRodidirov::SectionList& sectionList,
                       const std::shared_ptr<UIKit::UIViewController>& screen);
// A server fetch, or the offline store's list; nothing without an interactor.
void fetchSectionList(SectionListInteractorInputProtocol* interactor,
                      const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo, bool offline);
// The same listing: both without a view property, or both with one of equal text.
bool sameViewProperty(const RIRavaRodidirov::Component& a, const RIRavaRodidirov::Component& b);

}  // namespace plexora
