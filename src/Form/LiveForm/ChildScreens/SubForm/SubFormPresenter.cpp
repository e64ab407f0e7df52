#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"

#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/FieldEditor/FieldEditorHost.h"
#include "Form/LiveForm/Helpers/ARThumbnailDownloads.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/ViewModel/CurrencyViewModel.h"
#include "Form/LiveForm/ViewModel/PercentageDecimalViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"

#include "RIRavaRodidirov/Application.h"

#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UITableView.h"

namespace plexora {

namespace rr = RIRavaRodidirov;
using Foundation::IndexPath;

SubFormViewProtocol::~SubFormViewProtocol() = default;
SubFormPresenterProtocol::~SubFormPresenterProtocol() = default;
SubFormRouterProtocol::~SubFormRouterProtocol() = default;

SubFormPresenter::SubFormPresenter(std::weak_ptr<SubFormViewProtocol> interface,
                                   std::shared_ptr<SubFormRouterProtocol> router)
    : m_view(std::move(interface)), m_router(std::move(router)) {
    makeFieldEditor();
}

SubFormPresenter::~SubFormPresenter() = default;

std::shared_ptr<SubFormPresenter> SubFormPresenter::make(std::weak_ptr<SubFormViewProtocol> interface,
                                                         std::shared_ptr<SubFormRouterProtocol> router,
                                                         std::optional<SubFormViewModel> subFormViewModel,
                                                         std::optional<SubFormRecordViewModel> record) {
    auto presenter = std::make_shared<SubFormPresenter>(std::move(interface), std::move(router));
    presenter->m_dataSource = std::make_shared<SubFormDataSource>(
        std::move(record), std::move(subFormViewModel), std::weak_ptr<SubFormDataSourceDelegate>(presenter));
    return presenter;
}

bool SubFormPresenter::isInlineSubForm() const {
    return m_dataSource->subFormViewModel &&
           m_dataSource->subFormViewModel->subformViewType == rr::SubformViewType::inPlace;
}

// --- Screen ----------------------------------------------------------------------------

void SubFormPresenter::viewDidLoad() {
    if (auto screen = m_view.lock()) screen->reloadData();
    performCapturingIfNeeded();
    requestDownloads();
}

void SubFormPresenter::requestDownloads() {
    const auto paths = m_dataSource->downloadInfo();
    if (auto owner = m_delegate.lock(); owner && !paths.empty()) owner->downloadData(paths);
}

void SubFormPresenter::viewDidAppear() {
    if (!m_isToolTipShown) {
        m_isToolTipShown = true;
        showToolTip();
    }
    if (auto screen = m_view.lock(); screen && !screen->isInline()) screen->addNavigationBarTap();
}

void SubFormPresenter::showToolTip() {
    const auto& subForm = m_dataSource->subFormViewModel;
    if (!showsToolTip || !subForm || subForm->fieldBase.descriptionType != rr::DescriptionType::toolTip ||
        viewMode() != FormViewMode::compact)
        return;
    if (auto screen = m_view.lock()) screen->showPop(subForm->fieldBase.descriptionValue, 3);
}

void SubFormPresenter::viewWillDisappear() {
    const auto& subForm = m_dataSource->subFormViewModel;
    if (!showsToolTip || !subForm || subForm->fieldBase.descriptionType != rr::DescriptionType::toolTip)
        return;
    if (auto screen = m_view.lock()) screen->hidePop();
}

void SubFormPresenter::submit() {
    const auto& subForm = m_dataSource->subFormViewModel;
    const auto& row = m_dataSource->record;
    if (!subForm || !row || isInlineSubForm()) return;
    // The field being typed into is read first; a row whose box holds a
    // text its field refused is not handed back.
    if (auto screen = m_view.lock()) screen->endEditing();
    std::vector<Foundation::IndexPath> refused;
    for (const auto& section : m_dataSource->viewModelLibrary.sections)
        for (const FieldViewModel& field : section.fieldsInSection) {
            const auto path = field ? rowFieldPath(*field) : std::nullopt;
            const FieldViewModel held = path ? m_dataSource->getViewModel(*path) : FieldViewModel();
            if (!held || !held->fieldBase.refusedText) continue;
            if (auto place = m_dataSource->indexPath(*path)) refused.push_back(*place);
        }
    if (!refused.empty()) {
        if (m_router) m_router->fieldScreens().showAlert(KQLocalizedString("form.submit.invalidentries"));
        reloadView(refused, true);
        return;
    }
    if (auto owner = m_delegate.lock()) owner->submitted(*subForm, *row);
    if (auto screen = m_view.lock()) screen->dismiss();
}

void SubFormPresenter::footerView(FormFooterView&, const FormFooterButtonViewModel&) {
    submit();
}

double SubFormPresenter::estimatedHeightForFooter(int section) const {
    if (m_dataSource->delegate.expired()) return 1.0;
    const auto sections = static_cast<int>(m_dataSource->viewModelLibrary.sections.size());
    if (m_dataSource->viewMode() == FormViewMode::regular && section + 1 < sections)
        return m_dataSource->isSectionHeaderShown(section + 1) ? 25.0 : 1.0;
    return 1.0;
}

bool SubFormPresenter::isSectionHeaderShownOrSectionDoesntExist(int section) const {
    const auto& sections = m_dataSource->viewModelLibrary.sections;
    if (section < 0 || static_cast<std::size_t>(section) >= sections.size()) return true;
    const auto& shown = sections[static_cast<std::size_t>(section)];
    if (shown.isFieldEnabled) return true;
    if (!shown.hasOnlySubForm) return false;
    return viewMode() == FormViewMode::regular;
}

MaskType SubFormPresenter::maskType(const IndexPath& indexPath) const {
    if (viewMode() == FormViewMode::compact) return MaskType::none;
    const auto& sections = m_dataSource->viewModelLibrary.sections;
    const int section = static_cast<int>(indexPath.section);
    if (section < 0 || static_cast<std::size_t>(section) >= sections.size()) return MaskType::none;
    const auto count = sections[static_cast<std::size_t>(section)].fieldsInSection.size();
    const bool here = isSectionHeaderShownOrSectionDoesntExist(section);
    const bool next = isSectionHeaderShownOrSectionDoesntExist(section + 1);
    const bool first = section == 0;
    if (indexPath.row == 0 && count == 1) {
        if (here) return next ? MaskType::topBottom : MaskType::top;
        if (next) return first ? MaskType::topBottom : MaskType::bottom;
        return first ? MaskType::top : MaskType::none;
    }
    if (indexPath.row == 0) return here || first ? MaskType::top : MaskType::none;
    const bool last = static_cast<std::size_t>(indexPath.row) + 1 == count;
    return last && next ? MaskType::bottom : MaskType::none;
}

MaskType SubFormPresenter::maskType(FieldRef viewModel) const {
    if (viewMode() == FormViewMode::compact || !viewModel) return MaskType::none;
    const auto place = m_dataSource->indexPath(viewModel->linkName());
    return place ? maskType(*place) : MaskType::none;
}

// --- Cell base queries -------------------------------------------------------------------

FormViewMode SubFormPresenter::viewMode() const {
    if (isInlineSubForm()) {
        auto owner = m_delegate.lock();
        return owner ? owner->viewMode() : FormViewMode::compact;
    }
    auto screen = m_view.lock();
    return screen ? screen->traitsViewMode() : FormViewMode::compact;
}

std::optional<FormAnalyticsInfo> SubFormPresenter::formAnalyticsInfo() const {
    auto owner = m_delegate.lock();
    return owner ? owner->formAnalyticsInfo() : std::nullopt;
}

std::optional<rr::ThemeInfo> SubFormPresenter::theme() const {
    auto screen = m_view.lock();
    return screen ? screen->theme() : std::nullopt;
}

FormCellBaseDelegate::View SubFormPresenter::sourceView() const {
    auto screen = m_view.lock();
    return screen ? screen->rootView() : nullptr;
}

std::shared_ptr<const rr::Application> SubFormPresenter::formApplication() const {
    auto owner = m_delegate.lock();
    if (auto application = owner ? owner->formApplication() : nullptr) return application;
    static const auto blank = std::make_shared<const rr::Application>(rr::Application::minimal("", ""));
    return blank;
}

DisableMode SubFormPresenter::disableMode() const {
    return disableModeForOwner(formApplication()->appOwnerName);
}

void SubFormPresenter::beginUpdates() {
    if (auto screen = m_view.lock()) screen->table()->beginUpdates();
}

void SubFormPresenter::endUpdates() {
    if (auto screen = m_view.lock()) screen->table()->endUpdates();
}

// --- Reloads --------------------------------------------------------------------------------

void SubFormPresenter::reloadView(const std::vector<IndexPath>& indexPaths, bool animated) {
    if (auto screen = m_view.lock()) screen->reloadRows(indexPaths, animated);
    if (auto owner = m_delegate.lock(); owner && isInlineSubForm()) owner->beginAndEndUpdates(animated);
}

void SubFormPresenter::beginAndEndUpdates(bool animated) {
    auto screen = m_view.lock();
    if (animated) {
        if (screen) {
            screen->table()->beginUpdates();
            screen->table()->endUpdates();
        }
        return;
    }
    UIKit::UIView::setAnimationsEnabled(false);
    if (screen) {
        screen->table()->beginUpdates();
        screen->table()->endUpdates();
    }
    UIKit::UIView::setAnimationsEnabled(true);
}

void SubFormPresenter::beginAndEndUpdatesAsync(bool animated) {
    Dispatch::DispatchQueue::main().async(Base::weakCallback(
        weak_from_this(), [animated](SubFormPresenter& self) { self.beginAndEndUpdates(animated); }));
}

// --- Results from the owner --------------------------------------------------------------------

std::optional<SubFormViewModel> SubFormPresenter::subFormViewModel() const {
    return m_dataSource->subFormViewModel;
}

std::optional<SubFormRecordViewModel> SubFormPresenter::record() const {
    return m_dataSource->record;
}

FieldViewModel SubFormPresenter::viewModel(const rr::FieldAccessPath& path) const {
    return isForOpenRow(path) ? m_dataSource->getViewModel(path) : FieldViewModel();
}

bool SubFormPresenter::isForOpenRow(const rr::FieldAccessPath& path) const {
    const auto& subForm = m_dataSource->subFormViewModel;
    const std::string own = subForm ? subForm->fieldBase.linkName : std::string();
    if (path.subFormLinkName() != own) return false;
    // Results name the row too: another row's answer must not land in this one.
    if (!path.isRowPath()) return true;
    const auto& row = m_dataSource->record;
    return row && row->entry.entryId == path.entryId();
}

void SubFormPresenter::updateProgress(float progress, const rr::FieldAccessPath& path) {
    if (!isForOpenRow(path)) return;
    const auto indexPaths = m_dataSource->reloadIndexPathsAfterUpdatingProgress(progress, path);
    if (auto screen = m_view.lock()) screen->reloadProgressForCells(indexPaths);
}

void SubFormPresenter::changeLoader(const rr::FieldAccessPath& path, const std::optional<std::string>& tagId,
                                    bool isLoading) {
    if (!isForOpenRow(path)) return;
    const auto indexPaths = m_dataSource->reloadIndexPathsAfterChangingLoader(path, tagId, isLoading);
    if (auto screen = m_view.lock()) screen->reloadLoaderForCells(indexPaths);
    if (auto owner = m_delegate.lock(); owner && isInlineSubForm()) owner->beginAndEndUpdates(false);
}

void SubFormPresenter::reload(const std::optional<SubFormViewModel>& subForm, rr::FormLayoutType layoutType,
                              const std::optional<SubFormRecordViewModel>& row) {
    auto screen = m_view.lock();
    if (screen) screen->setLayoutType(layoutType);
    m_dataSource = std::make_shared<SubFormDataSource>(row, subForm, weak_from_this());
    m_dataSource->filterViewModel();
    if (screen) {
        screen->reloadData();
        screen->reloadViewMode();
        screen->reloadContentInset(false);
    }
    performCapturingIfNeeded();
    requestDownloads();
}

void SubFormPresenter::workFlowActionsCompleted(const SubFormViewModel& subForm) {
    const auto& own = m_dataSource->subFormViewModel;
    if (!own || own->fieldBase.linkName != subForm.fieldBase.linkName || !m_dataSource->record) return;
    SubFormRecordViewModel row = *m_dataSource->record;
    if (const auto index = subForm.getRowNumber(row.entry.entryId);
        index && *index >= 0 && static_cast<std::size_t>(*index) < subForm.records.size())
        row = subForm.records[static_cast<std::size_t>(*index)];
    m_dataSource->reload(row, subForm, weak_from_this());
    m_dataSource->filterViewModel();
    if (auto screen = m_view.lock()) screen->reloadData();
}

}  // namespace plexora
