/*
 * Shows one screen inside a navigation controller embedded as a child, with the screen either
 * chosen from a section list or supplied ready-made. Both constructors lead to configureView(),
 * run when the view loads, and the presence of m_sectionList decides the route. A list without a
 * component hands over to the no-component screen instead. The component kept in
 * m_renderedComponent is what the holder compares with later lists.
 */
#include "Shell/OneComponent/OneComponentViewController.h"

#include "Dispatcher/SectionListUtil.h"
#include "Extensions/UIView+Layout.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "SectionList/SectionListInteractor.h"
#include "SectionList/SectionOpenUrlHandlerProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Shell/OneComponent/OneComponentHolderController.h"

#include "UIKit/UINavigationController.h"

namespace plexora {

// The application is read from the member because the parameter has already been moved from. This
// relies on m_sectionList being declared before m_application.
OneComponentViewController::OneComponentViewController(RIRavaRodidirov::SectionList sectionList)
    : m_sectionList(std::move(sectionList)), m_application(m_sectionList->application()) {}

OneComponentViewController::OneComponentViewController(std::shared_ptr<UIKit::UIViewController> viewController,
                                                       std::optional<RIRavaRodidirov::Component> component,
                                                       RIRavaRodidirov::Application application)
    : m_controller(std::move(viewController)),
      m_renderedComponent(std::move(component)),
      m_application(std::move(application)) {}

OneComponentViewController::~OneComponentViewController() = default;

void OneComponentViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureView();
}

// A component without view properties does not count as visible in the first pass. Given a hidden
// section with A and a shown one with B hidden and C visible, the result is C; were C hidden too,
// it would be A, as the fallback ignores the hidden flags. The fallback looks at the first section
// alone: if that is empty the result is none, even when later sections hold components.
std::optional<RIRavaRodidirov::Component> OneComponentViewController::visibleComponent(
    const RIRavaRodidirov::SectionList& sectionList) {
    for (const auto& section : sectionList.sections()) {
        if (section.isHidden) continue;
        for (const auto& component : section.components) {
            if (component.viewProperty() && !component.viewProperty()->isHidden) return component;
        }
    }
    const auto& sections = sectionList.sections();
    if (!sections.empty() && !sections.front().components.empty()) return sections.front().components.front();
    return std::nullopt;
}

// The parent is already set here because the holder calls addChild() before it asks for this view.
// If the parent is no SectionOpenUrlHandlerProtocol, the environment stays empty.
void OneComponentViewController::handleNoComponentView(const RIRavaRodidirov::SectionList& sectionList) {
    auto owner = parent();
    RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo;
    if (auto* handler = dynamic_cast<SectionOpenUrlHandlerProtocol*>(owner.get())) {
        environmentInfo = handler->getEnvironmentInfo();
    }
    auto interactor = SectionListInteractor::create(sectionList, false, environmentInfo);
    SectionListUtil::changeSectionToNoComponentController(sectionList, Base::Error(), interactor, owner,
                                                          environmentInfo);
}

void OneComponentViewController::configureView() {
    std::shared_ptr<UIKit::UIViewController> screen;
    if (!m_sectionList) {
        // A missing ready-made screen becomes a blank one, so the navigation controller below
        // still gets a root.
        screen = m_controller ? m_controller : UIKit::UIViewController::make<UIKit::UIViewController>();
    } else {
        auto chosen = visibleComponent(*m_sectionList);
        if (!chosen) {
            // Leaves before any child is added and with m_renderedComponent empty, which the
            // holder takes as nothing to replace.
            handleNoComponentView(*m_sectionList);
            return;
        }
        m_renderedComponent = chosen;
        screen = SectionListUtil::componentController(*chosen, std::nullopt, {}, nullptr, nullptr, nullptr);
    }
    reserveHomeButton(*screen, sharedController());
    auto wrapper = UIKit::UIViewController::make<ParentNavigationController>(screen);
    // Otherwise the autoresizing mask would turn into constraints of its own beside the layout set
    // by fillSuperView().
    wrapper->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    // This is the navigation controller around this screen, not the wrapper just made; without one
    // the theme and language steps are skipped.
    if (auto navigation = navigationController()) {
        // A ready-made screen comes without a list, so one with no sections is built from the
        // application just to obtain its theme.
        const auto theme = m_sectionList ? m_sectionList->themeInfo()
                                         : RIRavaRodidirov::SectionList(m_application, {},
                                                                        m_application.defaultEnvironmentInfo(), false)
                                               .themeInfo();
        // Theme, application and dictionary are stored before the two reloads, so that these run
        // with the new values in place.
        setTheme(*this, theme);
        setParentApplication(*this, m_application);
        setParentLocalizableDictionary(*this, ApplicationUtil::updatedLanguageDict(m_application));
        reloadLanguageLayout(*this);
        plexora::reloadTheme(*navigation, true);
    }
    addChild(wrapper);
    view()->addSubview(wrapper->view());
    fillSuperView(*wrapper->view());
    wrapper->didMove(this);
}

std::string OneComponentViewController::className() const { return "OneComponentViewController"; }

}  // namespace plexora
