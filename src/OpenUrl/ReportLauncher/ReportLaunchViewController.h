#pragma once
// The launcher's screen: a loader on the grouped background until the
// report's view arrives, the error in place when it does not.

#include "OpenUrl/ReportLauncher/ReportLaunchProtocols.h"
#include "Parent/ParentViewController.h"

namespace plexora {

class ReportLaunchViewController final
    : public ParentViewController,
      public ContentLoading<ReportLaunchViewController, ReportLauncherViewProtocol>,
      public ActionLoading<ReportLaunchViewController> {
public:
    ReportLaunchViewController();
    ~ReportLaunchViewController() override;

    void viewDidLoad() override;

    std::shared_ptr<ReportLaunchPresenterProtocol> presenter() const override { return m_presenter; }
    void setPresenter(std::shared_ptr<ReportLaunchPresenterProtocol> presenter) override {
        m_presenter = std::move(presenter);
    }
    // The launcher never fetches again: the reload button does nothing.
    void networkFailureReloadData() override;

private:
    void configureLeftBarItem();

    std::shared_ptr<ReportLaunchPresenterProtocol> m_presenter;
};

}  // namespace plexora
