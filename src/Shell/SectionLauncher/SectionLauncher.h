#pragma once
// The splash screen of one application while its section list loads. Its
// cover view sits over the whole navigation controller, bar included, and
// fades out once the layout or the no-component screen takes its place.

#include "Parent/ParentViewController.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Reachability/ReachabilityHandler.h"
#include "Shell/SectionLauncher/SectionLauncherProtocols.h"
#include "Shell/ShellEnvironmentHandler.h"

#include "RIRavaRodidirov/Application.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class SectionLauncher : public ParentViewController,
                        public ContentLoading<SectionLauncher, SectionLauncherViewProtocol>,
                        public NetworkChangeHandling,
                        public ShellEnvironmentHandler,
                        public ErrorHandling<SectionLauncher> {
public:
    // Fade of the cover, and how long a cached list stays behind it.
    static constexpr double fadeDuration = 0.35;
    static constexpr double cachedListDelay = 1.0;

    SectionLauncher(RIRavaRodidirov::Application application,
                    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    ~SectionLauncher() override;

    const std::shared_ptr<SectionLauncherPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<SectionLauncherPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    const RIRavaRodidirov::Application& application() const { return m_application; }

    // Made on first use and kept.
    const std::shared_ptr<UIKit::UILabel>& titleLabel();
    const std::shared_ptr<UIKit::UILabel>& appIconLabel();
    const std::shared_ptr<UIKit::UIImageView>& companyLogo();
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& loader();
    const std::shared_ptr<UIKit::UIView>& launcherView();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    UIKit::UIStatusBarStyle preferredStatusBarStyle() const override;

    using ContentLoadingProtocol::showContentLoader;
    void showContentLoader(const std::optional<std::string>& text,
                           const std::optional<UIKit::UIColor>& bgColor) override;
    void renderedSectionList(const RIRavaRodidirov::SectionList& sectionList, bool fromFile) override;
    void removeLauncherView() override;
    void setThemeAndLocalization(const RIRavaRodidirov::SectionList& sectionList);
    void addAppIconView();
    void addCompanyLogo();

    void networkDidChange(bool isNetworkAvailable) override;

    RIRavaRodidirov::Application currentApplication() override { return m_application; }
    std::shared_ptr<UIKit::UIViewController> currentActiveComponentController() override { return nullptr; }
    void failedToRestoreEvironmentComponent(const RIRavaRodidirov::Component&) override {}
    void openInitialComponent() override {}
    void open(std::shared_ptr<UIKit::UIViewController>,
              const std::optional<RIRavaRodidirov::Component>&) override {}
    void changeSectionLayout(std::shared_ptr<UIKit::UIViewController>) override {}
    void executeScriptType(RIRavaRodidirov::ScriptType) override {}
    void reloadView() override {}

    std::string className() const override;

private:
    std::shared_ptr<SectionLauncherPresenterProtocol> m_presenter;
    RIRavaRodidirov::Application m_application;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UILabel> m_appIconLabel;
    std::shared_ptr<UIKit::UIImageView> m_companyLogo;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_loader;
    std::shared_ptr<UIKit::UIView> m_launcherView;
};

// The application's background colour at full opacity; else the theme's
// first colour; else the system blue.
UIKit::UIColor currentBackgroundColor(const RIRavaRodidirov::Application& application);

}  // namespace plexora
