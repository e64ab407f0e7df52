#pragma once
// Builds the one-column module and performs its navigation: component and
// settings screens are pushed on the list's own stack, and a list whose
// layout changed gets a new shell on the same interactor.

#include "Shell/OneColumnLayout/OneColumnProtocols.h"

#include "RIRavaRodidirov/Environment.h"

#include "UIKit/UITableView.h"

#include <memory>
#include <optional>

namespace plexora {

class OneColumnPresenter;
class OneColumnViewController;
class SectionListInteractor;

class OneColumnRouter : public OneColumnRouterProtocol {
public:
    OneColumnRouter();
    ~OneColumnRouter() override;

    // The holder; the list inside it owns the rest of the module.
    static std::shared_ptr<UIKit::UIViewController> createModule(
        const RIRavaRodidirov::SectionList& sectionList, bool isToFetchSection,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);

    void pushComponent(const RIRavaRodidirov::Component& component) override;
    void pushSetting(const RIRavaRodidirov::SectionList& sectionList) override;
    void push(const std::shared_ptr<UIKit::UIViewController>& componentController) override;
    void changeSectionLayout(const RIRavaRodidirov::SectionList& sectionList) override;
    std::shared_ptr<UIKit::UIViewController> holderViewController() const override {
        return m_holderViewController.lock();
    }

    std::shared_ptr<UIKit::UIViewController> viewController() const;
    std::shared_ptr<SectionListInteractor> interactor() const { return m_interactor.lock(); }

private:
    std::weak_ptr<OneColumnViewController> m_viewController;
    std::weak_ptr<UIKit::UIViewController> m_holderViewController;
    std::weak_ptr<SectionListInteractor> m_interactor;
    std::weak_ptr<OneColumnPresenterProtocol> m_presenter;
    std::optional<RIRavaRodidirov::Environment> m_selectedEnvironment;
};

// The table style of a component list by layout: plain for 0 and 3, grouped otherwise.
UIKit::UITableViewStyle tableStyle(RIRavaRodidirov::ApplicatioLayout layout);

}  // namespace plexora
