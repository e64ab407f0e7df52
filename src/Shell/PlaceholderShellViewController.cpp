/*
 * Keeps a record of the screens it was asked to open and displays the latest one beneath the
 * placeholder's own text. Loading the view opens the list's first visible component unless open()
 * has already recorded a screen. Layout changes, script types, reloads and failed restores are
 * accepted and ignored.
 */
#include "Shell/PlaceholderShellViewController.h"

#include "Dispatcher/SectionListUtil.h"
#include "Placeholder/ModuleArguments.h"

#include "UIKit/UIView.h"

#include <algorithm>

namespace plexora {

// The arguments must not be null: they are dereferenced for the environment. The pointer is moved
// only into the member, which is initialized after both bases have used it.
PlaceholderShellViewController::PlaceholderShellViewController(
    std::string moduleName, std::shared_ptr<const ShellModuleArguments> arguments)
    : PlaceholderViewController(std::move(moduleName), arguments),
      ShellEnvironmentHandler(arguments->environmentInfo),
      m_shellArguments(std::move(arguments)) {}

PlaceholderShellViewController::~PlaceholderShellViewController() = default;

void PlaceholderShellViewController::viewDidLoad() {
    PlaceholderViewController::viewDidLoad();
    if (m_opened.empty()) openInitialComponent();
}

void PlaceholderShellViewController::open(std::shared_ptr<UIKit::UIViewController> viewController,
                                          const std::optional<RIRavaRodidirov::Component>& component) {
    if (!viewController) return;
    // Has to be read before the new entry is added, because currentActiveComponentController()
    // returns the last entry. Replaced screens leave the view but stay owned by m_opened.
    auto previous = currentActiveComponentController();
    // Recorded first: loading this view must not open the first component too.
    m_opened.emplace_back(viewController, component);
    if (previous) {
        previous->willMove(nullptr);
        if (auto shown = previous->viewIfLoaded()) shown->removeFromSuperview();
        previous->removeFromParent();
    }
    auto& root = view();
    addChild(viewController);
    auto shown = viewController->view();
    // The screen gets what remains below the text: in a view 800 high with lines ending at 120 it
    // is 680 high. If the lines reach past the bottom, the height is held at 0 instead of going
    // negative.
    const UIKit::CGFloat top = linesBottom();
    shown->setFrame({0, top, root->bounds().width(), std::max<UIKit::CGFloat>(0, root->bounds().height() - top)});
    root->addSubview(shown);
    viewController->didMove(this);
}

void PlaceholderShellViewController::changeSectionLayout(std::shared_ptr<UIKit::UIViewController>) {}
void PlaceholderShellViewController::executeScriptType(RIRavaRodidirov::ScriptType) {}
void PlaceholderShellViewController::reloadView() {}

void PlaceholderShellViewController::openInitialComponent() {
    // Without a list, or without a visible component in it, the placeholder's text stays alone on
    // screen.
    if (!m_shellArguments->sectionList) return;
    auto first = m_shellArguments->sectionList->firstVisibleComponent();
    if (!first) return;
    open(SectionListUtil::componentController(*first, std::nullopt, nullptr, {}, {}, {}), first);
}

// Callers get an application in either case; a minimal one is made when the arguments hold no
// list.
RIRavaRodidirov::Application PlaceholderShellViewController::currentApplication() {
    if (m_shellArguments->sectionList) return m_shellArguments->sectionList->application();
    return RIRavaRodidirov::Application::minimal("", "");
}

std::shared_ptr<UIKit::UIViewController> PlaceholderShellViewController::currentActiveComponentController() {
    return m_opened.empty() ? nullptr : m_opened.back().first;
}

void PlaceholderShellViewController::failedToRestoreEvironmentComponent(const RIRavaRodidirov::Component&) {}

std::string PlaceholderShellViewController::className() const { return "PlaceholderShellViewController"; }

}  // namespace plexora
