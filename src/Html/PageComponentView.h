#pragma once
// An embedded component of an HTML page (or of an iframe that names a
// component): finds the component by its link names, builds its screen as
// a child of the page's screen and shows it in place. The view reports
// loaded once, whether or not the component could be found, so the page's
// loader never waits for ever. A component naming a record shows that
// record's edit form. The view is the embedded screen's module delegate and
// its handle on the page (height, bar).

#include "Dispatcher/ModuleProtocols.h"

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace UIKit {
class UIViewController;
class NSLayoutConstraint;
}  // namespace UIKit

namespace plexora {

class PageComponentView;
class URLRouterProtocol;

class PageComponentDelegate {
public:
    virtual ~PageComponentDelegate();
    virtual std::shared_ptr<UIKit::UIViewController> parentController() = 0;
    virtual void didFinishLoad(PageComponentView& view) = 0;
    // Tasks the component sends towards iframes of the page around it.
    virtual void executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) = 0;
    virtual bool isOnlyOneComponentPresent() = 0;
};

class PageComponentView final : public UIKit::UIView, public FormModuleDelegate, public ComponentUIDelegate {
public:
    static constexpr UIKit::CGFloat defaultHeight = 400;

    PageComponentView(RIRavaRodidirov::ComponentInfo componentInfo,
                      std::weak_ptr<PageComponentDelegate> delegate,
                      std::weak_ptr<URLRouterProtocol> parentRouterProtocol,
                      std::optional<double> componentHeightProperty, long tag);
    ~PageComponentView() override;

    const RIRavaRodidirov::ComponentInfo& componentInfo() const { return m_componentInfo; }
    const std::optional<double>& componentHeightProperty() const { return m_componentHeightProperty; }
    // From the component's query string; empty when it has none or it cannot be decoded.
    const OMLKit::EmbedProperties& embedProperties() const { return m_embedProperties; }
    // The component's screen once built.
    const std::shared_ptr<UIKit::UIViewController>& componentController() const { return m_controller; }

    void didMoveToSuperview() override;

    // FormModuleDelegate: the form stays in the page after a submission and
    // says itself when it has loaded.
    bool dimissOnSubmit() const override { return false; }
    bool fireSubmissonCompletedAfterDismissal() const override { return true; }
    void formLoaded(const Base::Error& error) override;

    // ComponentUIDelegate: an embedded form follows its content unless the
    // page fixes the height.
    void updateForm(double height) override;
    bool isOnlyOneComponentPresent() const override;

private:
    void load();
    void render(RIRavaRodidirov::Component component);
    void renderRecordEdit(RIRavaRodidirov::Component component, const RIRavaRodidirov::RecordInfo& record);
    bool show(const std::shared_ptr<UIKit::UIViewController>& controller);
    void finish();

    RIRavaRodidirov::ComponentInfo m_componentInfo;
    OMLKit::EmbedProperties m_embedProperties;
    std::weak_ptr<PageComponentDelegate> m_delegate;
    std::weak_ptr<URLRouterProtocol> m_parentRouter;
    std::optional<double> m_componentHeightProperty;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    std::shared_ptr<UIKit::UIViewController> m_controller;
    bool m_loadStarted = false;
    bool m_reported = false;
};

}  // namespace plexora
