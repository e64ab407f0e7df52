#pragma once
// Another component of the platform shown inside a host (a markup page, an
// iframe of an HTML page, an HTML page): the view resolves the component,
// mounts its screen as a child of the host's screen under the compact bar,
// sizes it by the markup's height rule and tells the host when it has
// loaded. While loading, and for a message or an error, the loader's own
// screen fills the view. The embedded screen talks back through
// ComponentUIDelegate (bar, height, separator, iframe tasks) and its module
// delegate protocols, all of which this view adopts.

#include "Dispatcher/ModuleProtocols.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "OMLKit/ComponentHeightProperty.h"
#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class PageComponentBarButton;
class PageComponentLoadingController;
class PageComponentNavigationBar;
class PageComponentView;
class URLRouterProtocol;
struct ReportServiceOperations;

// The host of embedded components: a page presenter, an iframe view or an
// HTML page screen.
class PageComponentDelegate {
public:
    virtual ~PageComponentDelegate();
    // Whether an embedded report keeps its query when it refreshes.
    virtual bool retainQueryOnRefresh() const { return false; }
    virtual std::shared_ptr<UIKit::UIViewController> parentController() = 0;
    virtual void didFinishLoad(PageComponentView& view) = 0;
    // An embedded form was submitted.
    virtual void didSubmitComponent(const RIRavaRodidirov::ComponentInfo& /*componentInfo*/) {}
    // An embedded report changed its records.
    virtual void reportUpdated(const ReportServiceOperations& /*after*/,
                               const std::optional<RIRavaRodidirov::Component>& /*component*/) {}
    // Tasks the component sends towards iframes of the page around it.
    virtual void executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) = 0;
    virtual bool isOnlyOneComponentPresent() = 0;
};

class PageComponentView : public UIKit::UIView,
                          public FormModuleDelegate,
                          public ReportModuleUpdateDelegate,
                          public ReportInteractorDataSource,
                          public ComponentUIDelegate {
public:
    static constexpr UIKit::CGFloat defaultHeight = 400;

    // Loading starts when the view first joins a superview. Without embed
    // properties they are read from the component's query string.
    PageComponentView(RIRavaRodidirov::ComponentInfo componentInfo,
                      std::optional<OMLKit::EmbedProperties> embedProperties,
                      std::weak_ptr<PageComponentDelegate> delegate,
                      std::weak_ptr<URLRouterProtocol> parentRouterProtocol,
                      std::optional<OMLKit::ComponentHeightProperty> componentHeightProperty,
                      bool isSingleComponent, long tag);
    ~PageComponentView() override;

    // Embed parameters from a query string: "+" is a space in the decoded
    // text and "%20" in the kept one; a query that cannot be decoded gives none.
    static OMLKit::EmbedProperties embedPropertiesFromQuery(const std::optional<std::string>& queryString);

    const RIRavaRodidirov::ComponentInfo& componentInfo() const { return m_componentInfo; }
    const std::optional<OMLKit::ComponentHeightProperty>& componentHeightProperty() const {
        return m_componentHeightProperty;
    }
    const OMLKit::EmbedProperties& embedProperties() const { return *m_embedProperties; }
    const std::weak_ptr<PageComponentDelegate>& delegate() const { return m_delegate; }
    bool isSingleComponent() const { return m_isSingleComponent; }
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo() const { return m_environmentInfo; }
    // The mounted screen.
    const std::shared_ptr<UIKit::UIViewController>& componentController() const {
        return m_componentController;
    }
    const std::shared_ptr<PageComponentNavigationBar>& navigationBar();
    const std::shared_ptr<PageComponentLoadingController>& loadingController();
    const std::shared_ptr<UIKit::NSLayoutConstraint>& heightConstraint() const { return m_heightConstraint; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& loadingContainerHeightConstraint() const {
        return m_loadingContainerHeightConstraint;
    }
    virtual bool shouldRetainQueryParam() const;

    // New component information: the old screen goes and the new one loads.
    void reload(RIRavaRodidirov::ComponentInfo componentInfo,
                std::optional<OMLKit::EmbedProperties> embedProperties,
                std::weak_ptr<PageComponentDelegate> delegate);
    // The mounted screen hidden behind the loader, and back.
    void showLoader();
    void hideLoader();

    // Loads on first joining a superview; leaving it removes the mounted
    // screen and the loader, and joining again loads anew.
    void didMoveToSuperview() override;

    // FormModuleDelegate: the form stays in the page after a submission and
    // says itself when it has loaded.
    bool dimissOnSubmit() const override { return false; }
    bool fireSubmissonCompletedAfterDismissal() const override { return true; }
    void formLoaded(const Base::Error& error) override;
    void formSubmissionCompleted(bool executesTasksOnDismissal) override;

    // ReportModuleUpdateDelegate: iframe tasks go to the host (and are
    // never counted as handled); report changes are passed on.
    using GeneralModuleDelegate::executeOpenURLTaskInParent;
    bool executeOpenURLTaskInParent(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) override;
    void reportUpdated(const ReportServiceOperations& after,
                       const std::optional<RIRavaRodidirov::Component>& component) override;
    bool retainQueryOnRefresh() const override { return shouldRetainQueryParam(); }

    // ComponentUIDelegate.
    void updateLeftBarButtons(std::vector<PageComponentBarButtonItem> items) override;
    void updateRightBarButtons(std::vector<PageComponentBarButtonItem> items) override;
    void updateTitleItem(std::optional<PageComponentTitleItem> item) override;
    // A form follows its content unless the markup fixes the height.
    void updateForm(double height) override;
    // A report keeps a constant height.
    void updateReportHeight(double height) override;
    void updateOML(double height) override;
    void refresh() override;
    void titleViewSeperator(bool shouldShow) override;
    void executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) override;
    bool isOnlyOneComponentPresent() const override;
    // The first bar button whose item has the item's tag.
    std::shared_ptr<PageComponentBarButton> getButton(const PageComponentBarButtonItem& item);

protected:
    // For a subclass that replaces its component information, then runs configure().
    void setComponentInfo(RIRavaRodidirov::ComponentInfo info) { m_componentInfo = std::move(info); }
    void setDelegate(std::weak_ptr<PageComponentDelegate> delegate) { m_delegate = std::move(delegate); }
    void setEmbedProperties(std::optional<OMLKit::EmbedProperties> properties);
    // Starts from the loader alone and loads the component again.
    void configure();

private:
    void setEnvironmentInfo();
    void detachLoader();
    void loadComponent();
    void resolved(const std::optional<RIRavaRodidirov::Component>& component);
    void render(RIRavaRodidirov::Component component,
                std::optional<RIRavaRodidirov::ComponentData> componentData);
    void renderRecordEdit(RIRavaRodidirov::Component component, const RIRavaRodidirov::RecordInfo& record);
    std::shared_ptr<UIKit::UIViewController> recordSummaryController(bool forPrint);
    // False when nothing could be mounted (no host screen).
    bool configureController(const std::shared_ptr<UIKit::UIViewController>& controller,
                             bool isToTriggerFinish);
    void removeChildController();
    void setScreenHidden(bool hidden);
    void notAvailable();
    void failed(const Base::Error& error);
    void finishLoad();
    std::optional<double> fixedHeight() const;

    RIRavaRodidirov::ComponentInfo m_componentInfo;
    std::optional<OMLKit::EmbedProperties> m_embedProperties;
    std::weak_ptr<PageComponentDelegate> m_delegate;
    std::weak_ptr<URLRouterProtocol> m_parentRouterProtocol;
    std::optional<OMLKit::ComponentHeightProperty> m_componentHeightProperty;
    bool m_isSingleComponent = false;
    RIRavaRodidirov::OptionalEnvironmentInfo m_environmentInfo;
    std::shared_ptr<UIKit::UIViewController> m_componentController;
    std::shared_ptr<PageComponentNavigationBar> m_navigationBar;
    std::shared_ptr<PageComponentLoadingController> m_loadingController;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_loadingContainerHeightConstraint;
    bool m_configured = false;
    bool m_reportedLoad = false;
    // Answers of an earlier load that arrive after a new one began are dropped.
    int m_loadGeneration = 0;
};

}  // namespace plexora
