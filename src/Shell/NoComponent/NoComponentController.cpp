/*
 * Shows either the no-components message or an error, then waits for the presenter to bring
 * something better. A pull to refresh, a network change and the failure view's reload all end in
 * the presenter's fetchSectionList, with the environment looked up at that moment. Answers come
 * back through loadData or loadSectionList, which set the look, reapply language and theme, and
 * stop the spinner. The presenter is set after construction, so the fetching methods test for it
 * first.
 */
#include "Shell/NoComponent/NoComponentController.h"

#include "PluginController/HomeBarButtonHandlingProtocol.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "SectionList/SectionOpenUrlHandlerProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "Shell/ShellLook.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIRefreshControl.h"

namespace plexora {

NoComponentPresenterProtocol::~NoComponentPresenterProtocol() = default;
NoComponentViewProtocol::~NoComponentViewProtocol() = default;

NoComponentController::NoComponentController(Base::Error error)
    : ParentTableViewController(UIKit::UITableViewStyle::grouped), m_error(std::move(error)) {}

NoComponentController::~NoComponentController() = default;

void NoComponentController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    // The callback gets its target as an untyped pointer, so the cast has to name the type that
    // weakController() hands in; with several base classes, another type could give a wrong
    // address.
    m_homeItem = homeItem(weakController(), [](const std::shared_ptr<void>& target) {
        homeBarButtonAction(*static_cast<UIKit::UIViewController*>(target.get()));
    });
    m_homeItem->setAccessibilityLabel(KQLocalizedString("ui.label.home", *this));
    navigationItem().setLeftBarButtonItem(m_homeItem);
    configureView();
    if (auto reserved = holder(*this).reservedLeftBarButtonItem()) navigationItem().setLeftBarButtonItem(reserved);
}

void NoComponentController::configureView() {
    // Must come before loadData, which takes the control away again for some errors; installed
    // afterwards, it would stay.
    configureRefreshControl();
    if (!m_error) {
        showContentMessage(KQLocalizedString("sectionlist.nocomponents"));
    } else {
        loadData(m_error);
    }
    if (auto reserved = holder(*this).reservedLeftBarButtonItem()) navigationItem().setLeftBarButtonItem(reserved);
}

void NoComponentController::configureRefreshControl() {
    m_refreshControl = UIKit::UIView::make<UIKit::UIRefreshControl>();
    m_refreshControl->addTarget(std::static_pointer_cast<NoComponentController>(sharedController()),
                                &NoComponentController::refreshView, UIKit::UIControlEvents::valueChanged);
    tableView()->setRefreshControl(m_refreshControl);
}

// May run before the view has loaded, hence the test of the home item. Layout and theme are
// reloaded only once the screen sits in a navigation controller.
void NoComponentController::applyLanguageAndTheme() {
    if (m_homeItem) m_homeItem->setAccessibilityLabel(KQLocalizedString("ui.label.home", *this));
    auto navigation = navigationController();
    if (!navigation) return;
    reloadLanguageLayout(*this);
    plexora::reloadTheme(*navigation, true);
}

void NoComponentController::endRefreshing() {
    if (m_refreshControl && m_refreshControl->isRefreshing()) m_refreshControl->endRefreshing();
}

void NoComponentController::loadData(const Base::Error& error) {
    // Pull to refresh survives only a SectionListError. For another error the spinner is stopped
    // first, then the control is detached and dropped, which turns the later endRefreshing into a
    // no-op.
    if (!Base::errorAs<RIRavaRodidirov::SectionListError>(error) && m_refreshControl) {
        endRefreshing();
        tableView()->setRefreshControl(nullptr);
        m_refreshControl.reset();
    }
    handle(error);
    // Set before applyLanguageAndTheme, so that the reload there already works with this theme.
    setTheme(*this, RIRavaRodidirov::ThemeInfo(RIRavaRodidirov::ThemeColor::blue, RIRavaRodidirov::ThemeInfo::Style::light,
                                               false, "", "", "#000000", "#000000", RIRavaRodidirov::FontDetails()));
    applyLanguageAndTheme();
    endRefreshing();
}

void NoComponentController::loadSectionList(const RIRavaRodidirov::SectionList& sectionList) {
    takeSectionListLook(*this, sectionList);
    applyLanguageAndTheme();
    endRefreshing();
}

// Looks one level above the navigation controller, where a container such as the holder sits.
// Without a navigation controller, or with a parent that is no open-URL handler, the answer is
// nullopt.
RIRavaRodidirov::OptionalEnvironmentInfo NoComponentController::holderEnvironment() {
    auto navigation = navigationController();
    auto owner = navigation ? navigation->parent() : nullptr;
    if (auto* handler = dynamic_cast<SectionOpenUrlHandlerProtocol*>(owner.get())) return handler->getEnvironmentInfo();
    return std::nullopt;
}

void NoComponentController::networkFailureReloadData() {
    if (m_presenter)
        m_presenter->fetchSectionList(holderEnvironment(), !RIRavaRodidirov::isNetworkAvailable());
}

// Unlike the other two reloads, a pull without network does not fall back to an offline fetch. The
// spinner is ended by hand there, since no answer will come to stop it; otherwise it turns until
// loadData or loadSectionList runs.
void NoComponentController::refreshView() {
    if (!m_presenter || !RIRavaRodidirov::isNetworkAvailable()) {
        endRefreshing();
        return;
    }
    m_presenter->fetchSectionList(holderEnvironment(), false);
}

void NoComponentController::networkDidChange(bool isNetworkAvailable) {
    if (!m_presenter) return;
    m_presenter->fetchSectionList(holderEnvironment(), !isNetworkAvailable);
}

std::string NoComponentController::className() const { return "NoComponentController"; }

}  // namespace plexora
