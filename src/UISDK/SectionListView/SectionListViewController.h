#pragma once
// The screen that stands in the host's navigation controller while an
// application's section list loads; once loaded it embeds the list's shell
// and passes every section-list question on to it.

#include "Parent/ParentViewController.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "SectionList/SectionOpenUrlHandlerProtocol.h"
#include "UISDK/SectionListView/SectionListViewProtocols.h"

#include <memory>

namespace plexora {

class SectionListViewController : public ParentViewController,
                                  public ContentLoading<SectionListViewController, SectionListViewProtocol>,
                                  public ActionLoading<SectionListViewController>,
                                  public SectionOpenUrlHandlerProtocol,
                                  public LeftBarButtonForwarding {
public:
    SectionListViewController();
    ~SectionListViewController() override;

    std::shared_ptr<SectionListViewPresenterProtocol> presenter() const override { return m_presenter; }
    void setPresenter(std::shared_ptr<SectionListViewPresenterProtocol> presenter) override {
        m_presenter = std::move(presenter);
    }

    void viewDidLoad() override;
    // The home button, replaced by a left button reserved in the carrier.
    void configureBarButtonItem();
    void setScreenTitle(const std::optional<std::string>& title) override;
    void renderedSectionList(const RIRavaRodidirov::SectionList& sectionList) override;
    void networkFailureReloadData() override;

    void open(std::shared_ptr<UIKit::UIViewController> viewController,
              const std::optional<RIRavaRodidirov::Component>& component) override;
    void changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) override;
    void executeScriptType(RIRavaRodidirov::ScriptType type) override;
    void reloadView() override;
    void openInitialComponent() override;
    RIRavaRodidirov::Application currentApplication() override;
    std::shared_ptr<UIKit::UIViewController> currentActiveComponentController() override;
    std::optional<RIRavaRodidirov::Environment> getSelectedEnvironment() const override;
    std::optional<std::string> getSelectedUserID() const override;
    RIRavaRodidirov::OptionalEnvironmentInfo getEnvironmentInfo() override;
    void failedToRestoreEvironmentComponent(const RIRavaRodidirov::Component& component) override;

    std::string className() const override;

private:
    // The first child, when it is a section-list screen itself.
    SectionOpenUrlHandlerProtocol* embeddedHandler() const;

    std::shared_ptr<SectionListViewPresenterProtocol> m_presenter;
};

}  // namespace plexora
