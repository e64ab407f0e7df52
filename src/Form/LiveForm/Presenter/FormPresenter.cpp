#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/FieldEditor/FieldEditorHost.h"
#include "Form/LiveForm/Managers/FormLocationManager.h"
#include "Form/LiveForm/ViewModel/AccessoryContentProtocol.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Form.h"

#include "Foundation/Timer.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::Application;
using RIRavaRodidirov::FieldAccessPath;

FormPresenter::FormPresenter(std::weak_ptr<FormViewProtocol> interface,
                             std::shared_ptr<FormInteractorInputProtocol> interactor,
                             std::shared_ptr<FormRouterProtocol> router, Options options)
    : m_interactor(std::move(interactor)),
      m_view(std::move(interface)),
      m_router(std::move(router)),
      // The data source learns of the presenter at the first load.
      m_dataSource(std::make_shared<FormDataSource>(options.mode, std::weak_ptr<FormDataSourceDelegate>())),
      m_delegate(std::move(options.delegate)),
      m_lookUpDelegate(std::move(options.lookUpDelegate)),
      m_sdkDelegate(std::move(options.sdkDelegate)),
      m_mode(options.mode),
      m_embedProperties(std::move(options.embedProperties)),
      m_forceDismissalOnSubmit(options.forceDismissalOnSubmit),
      m_bulkRecordNames(std::move(options.bulkRecordNames)) {
    makeFieldEditor();
}

FormPresenter::~FormPresenter() {
    if (m_locationTimeout) m_locationTimeout->invalidate();
}

std::shared_ptr<FormPresenter> FormPresenter::strongSelf() {
    return shared_from_this();
}
std::weak_ptr<FormPresenter> FormPresenter::weakSelf() {
    return weak_from_this();
}

FormLocationManager& FormPresenter::formLocationManager() {
    if (!m_formLocationManager) m_formLocationManager = std::make_unique<FormLocationManager>();
    return *m_formLocationManager;
}

// --- Values ----------------------------------------------------------------------

std::vector<FormBarButtonTypes> FormPresenter::rightBarButtonTypes() const {
    std::vector<FormBarButtonTypes> types;
    if (m_dataSource->isCardScannerEnabled()) types.push_back(FormBarButtonTypes::cardScanner);
    if (m_dataSource->isDraftsAvailable()) types.push_back(FormBarButtonTypes::showDrafts);
    return types;
}

std::optional<FormAnalyticsInfo> FormPresenter::formAnalyticsInfo() const {
    return m_interactor ? m_interactor->formAnalyticsInfo() : std::nullopt;
}

RIRavaRodidirov::FormLayoutType FormPresenter::layoutType() const {
    if (!m_interactor) return RIRavaRodidirov::FormLayoutType::labelTrailing;
    return m_interactor->formLayoutType().value_or(RIRavaRodidirov::FormLayoutType::labelTrailing);
}

std::shared_ptr<const Application> FormPresenter::formApplication() const {
    if (m_interactor) return std::make_shared<const Application>(m_interactor->getApplication());
    auto application = Application::minimal("", "");
    application.backgroundColor = "#ffffff";
    return std::make_shared<const Application>(std::move(application));
}

std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> FormPresenter::formComponent() const {
    return m_interactor ? m_interactor->getComponent() : nullptr;
}

std::optional<RIRavaRodidirov::FormAccessType> FormPresenter::formAccessType() const {
    if (!m_interactor) return std::nullopt;
    return m_interactor->getFormAccessType();
}

std::optional<RIRavaRodidirov::LookUpAPIConfiguration> FormPresenter::formLookUpAssitant() const {
    return m_interactor ? m_interactor->getLookUpAssitant() : std::nullopt;
}

void FormPresenter::setSpecialDisableModeAccounts(std::vector<std::string> accounts) {
    plexora::setSpecialDisableModeAccounts(std::move(accounts));
}

DisableMode FormPresenter::disableMode() const {
    return disableModeForOwner(formApplication()->appOwnerName);
}

// --- Cell queries ------------------------------------------------------------------

FormViewMode FormPresenter::viewMode() const {
    auto screen = m_view.lock();
    return screen ? screen->viewMode() : FormViewMode::compact;
}

std::optional<RIRavaRodidirov::ThemeInfo> FormPresenter::theme() const {
    auto screen = m_view.lock();
    return screen ? screen->theme() : std::nullopt;
}

FormCellDelegate::View FormPresenter::sourceView() const {
    auto screen = m_view.lock();
    return screen ? screen->rootView() : nullptr;
}

MaskType FormPresenter::maskType(FieldRef) const {
    return MaskType::notNeeded;
}

void FormPresenter::beginUpdates() {
    if (auto screen = m_view.lock()) screen->beginUpdates();
}

void FormPresenter::endUpdates() {
    if (auto screen = m_view.lock()) screen->endUpdates();
}

FieldViewModel FormPresenter::refinedViewModel(const FieldViewModel& viewModel) const {
    if (!viewModel) return {};
    return m_dataSource->getViewModel(FieldAccessPath::field(viewModel->linkName()));
}

}  // namespace plexora
