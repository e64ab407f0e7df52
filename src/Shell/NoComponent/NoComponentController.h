#pragma once
// The screen of an application with nothing to show: the no-components
// message or the error of a failed load over an empty table, with pull to
// refresh and a reload when the network comes back.

#include "Parent/ParentTableViewController.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Reachability/ReachabilityHandler.h"

#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/SectionList.h"

#include "Base/Error.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>

namespace plexora {

class NoComponentPresenterProtocol {
public:
    virtual ~NoComponentPresenterProtocol();
    virtual void fetchSectionList(const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo, bool offline) = 0;
    virtual bool hasInteractor() const = 0;
};

class NoComponentViewProtocol {
public:
    virtual ~NoComponentViewProtocol();
    virtual void loadData(const Base::Error& error) = 0;
    virtual void loadSectionList(const RIRavaRodidirov::SectionList& sectionList) = 0;
};

class NoComponentController : public ParentTableViewController,
                              public NetworkChangeHandling,
                              public NoComponentViewProtocol,
                              public ErrorHandling<NoComponentController> {
public:
    explicit NoComponentController(Base::Error error);
    ~NoComponentController() override;

    const std::shared_ptr<NoComponentPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<NoComponentPresenterProtocol> presenter) { m_presenter = std::move(presenter); }
    const Base::Error& error() const { return m_error; }
    const std::shared_ptr<UIKit::UIRefreshControl>& refreshControl() const { return m_refreshControl; }

    void viewDidLoad() override;
    void configureView();
    void configureRefreshControl();

    void loadData(const Base::Error& error) override;
    void loadSectionList(const RIRavaRodidirov::SectionList& sectionList) override;
    void refreshView();
    void networkDidChange(bool isNetworkAvailable) override;
    // The network-failure view's reload: the same fetch a network change makes.
    void networkFailureReloadData() override;

    std::string className() const override;

private:
    RIRavaRodidirov::OptionalEnvironmentInfo holderEnvironment();
    void endRefreshing();
    void applyLanguageAndTheme();

    std::shared_ptr<NoComponentPresenterProtocol> m_presenter;
    Base::Error m_error;
    // The bar's own home item, named again when the application's language changes.
    std::shared_ptr<UIKit::UIBarButtonItem> m_homeItem;
    std::shared_ptr<UIKit::UIRefreshControl> m_refreshControl;
};

}  // namespace plexora
