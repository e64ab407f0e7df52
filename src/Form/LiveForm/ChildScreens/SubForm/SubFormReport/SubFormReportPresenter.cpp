#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportPresenter.h"

#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Application.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"

#include <algorithm>

namespace plexora {

namespace rr = RIRavaRodidirov;
using Foundation::IndexPath;

SubFormReportViewProtocol::~SubFormReportViewProtocol() = default;
SubFormReportRouterProtocol::~SubFormReportRouterProtocol() = default;

SubFormReportPresenter::SubFormReportPresenter(std::weak_ptr<SubFormReportViewProtocol> interface,
                                               std::shared_ptr<SubFormReportRouterProtocol> router,
                                               SubFormViewModel subFormViewModel)
    : m_view(std::move(interface)),
      m_router(std::move(router)),
      m_subFormViewModel(std::move(subFormViewModel)) {}

SubFormReportPresenter::~SubFormReportPresenter() = default;

bool SubFormReportPresenter::isInline() const {
    return m_subFormViewModel.subformViewType == rr::SubformViewType::inPlace;
}

bool SubFormReportPresenter::isListed(const SubFormViewModel& subForm) const {
    return subForm.fieldBase.linkName == m_subFormViewModel.fieldBase.linkName;
}

bool SubFormReportPresenter::isListedRowPath(const rr::FieldAccessPath& path) const {
    return path.isRowPath() && path.subFormLinkName() == m_subFormViewModel.fieldBase.linkName;
}

std::shared_ptr<SubFormDelegate> SubFormReportPresenter::formAsRowOwner() const {
    return std::dynamic_pointer_cast<SubFormDelegate>(m_delegate.lock());
}

void SubFormReportPresenter::remeasureLater() {
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(weak_from_this(), [](SubFormReportPresenter& self) {
            if (auto screen = self.m_view.lock()) {
                screen->beginUpdates();
                screen->endUpdates();
            }
        }));
}

void SubFormReportPresenter::setMode(std::size_t row, SubFormRecordMode mode) {
    if (row >= m_subFormViewModel.records.size()) return;
    // The mode is no part of the index: set in place, not by a copy of the row.
    m_subFormViewModel.records[row].mode = mode;
}

// --- Listing state ---------------------------------------------------------------------------

void SubFormReportPresenter::setDeleteMode(bool on) {
    m_isDeleteMode = on;
    if (!on) m_selectedEntryIds.clear();
}

std::vector<int> SubFormReportPresenter::selectedRecordIndices() const {
    std::vector<int> rows;
    for (const auto& entryId : m_selectedEntryIds)
        if (const auto row = m_subFormViewModel.getRowNumber(entryId)) rows.push_back(*row);
    return rows;
}

bool SubFormReportPresenter::canReorder() const {
    if (!m_canInteract || !m_subFormViewModel.isCustomSortEnabled) return false;
    return std::none_of(
        m_subFormViewModel.records.begin(), m_subFormViewModel.records.end(),
        [](const SubFormRecordViewModel& row) { return row.mode == SubFormRecordMode::loading; });
}

// --- Screen events ---------------------------------------------------------------------------

void SubFormReportPresenter::viewDidLoad() {
    if (!m_subFormViewModel.records.empty() && isInline()) {
        didSelectRow(IndexPath::forRow(0, 0));
        remeasureLater();
    }
    checkAndShowNoContent();
}

void SubFormReportPresenter::viewDidAppear() {
    // A delete the form can no longer answer must not lock the listing.
    if (!m_canInteract && m_delegate.expired()) {
        m_canInteract = true;
        m_pendingDeletion.reset();
    }
    showToolTip();
    if (auto screen = m_view.lock()) screen->configureToolTipTap();
}

void SubFormReportPresenter::viewWillDisappear() {
    if (m_subFormViewModel.fieldBase.descriptionType != rr::DescriptionType::toolTip) return;
    if (auto screen = m_view.lock()) screen->hidePop();
}

void SubFormReportPresenter::showToolTip() {
    const auto& base = m_subFormViewModel.fieldBase;
    auto form = formAsRowOwner();
    if (base.descriptionType != rr::DescriptionType::toolTip || !form ||
        form->viewMode() != FormViewMode::compact)
        return;
    if (auto screen = m_view.lock()) screen->showPop(base.descriptionValue, 3.0);
}

void SubFormReportPresenter::checkAndShowNoContent() {
    if (auto screen = m_view.lock()) {
        if (m_subFormViewModel.records.empty())
            screen->showNoContentView();
        else
            screen->hideNoContentView();
    }
    reloadTitle();
}

void SubFormReportPresenter::reloadTitle() {
    auto screen = m_view.lock();
    if (!screen) return;
    const auto count = m_subFormViewModel.records.size();
    const std::string& title = m_subFormViewModel.fieldBase.displayName;
    if (!isInline() || count == 0) {
        screen->setNavigationTitle(title, std::nullopt);
        return;
    }
    screen->setNavigationTitle(title, std::to_string(count) + " " +
                                          KQLocalizedString(count == 1 ? "form.subform.label.recordadded"
                                                                       : "form.subform.label.recordsadded"));
}

const SubFormRecordViewModel* SubFormReportPresenter::recordViewModel(const IndexPath& indexPath) const {
    // Read by the table for every row on each re-measure: no copy of the row's fields.
    if (indexPath.section < 0 ||
        static_cast<std::size_t>(indexPath.section) >= m_subFormViewModel.records.size())
        return nullptr;
    return &m_subFormViewModel.records[static_cast<std::size_t>(indexPath.section)];
}

double SubFormReportPresenter::estimatedHeightForRow(const IndexPath& indexPath) const {
    const auto row = recordViewModel(indexPath);
    if (!row || row->mode != SubFormRecordMode::expanded) return 44;
    const auto library = ViewModelConstructor::subFormViewModelLibrary(
        m_subFormViewModel.fieldsViewModelLibrary, m_subFormViewModel.fieldsBaseIndicies, *row);
    auto screen = m_view.lock();
    return library.estimatedHeight(screen ? screen->viewMode() : FormViewMode::compact);
}

bool SubFormReportPresenter::isRowSelected(const IndexPath& indexPath) const {
    if (isInline()) return false;
    const auto row = recordViewModel(indexPath);
    return row && std::find(m_selectedEntryIds.begin(), m_selectedEntryIds.end(), row->entry.entryId) !=
                      m_selectedEntryIds.end();
}

void SubFormReportPresenter::didSelectRow(const IndexPath& indexPath) {
    const auto* listed = recordViewModel(indexPath);
    if (!listed) return;
    // Opening the row runs code that may change the listed rows.
    const std::optional<SubFormRecordViewModel> row = *listed;
    if (m_isDeleteMode) {
        if (isInline()) return;
        const auto found =
            std::find(m_selectedEntryIds.begin(), m_selectedEntryIds.end(), row->entry.entryId);
        if (found != m_selectedEntryIds.end())
            m_selectedEntryIds.erase(found);
        else
            m_selectedEntryIds.push_back(row->entry.entryId);
        return;
    }
    if (!isInline()) {
        m_subFormCallBack =
            m_router->presentSubForm(*row, m_subFormViewModel, layoutType, false,
                                     std::static_pointer_cast<SubFormDelegate>(shared_from_this()));
        return;
    }
    if (row->mode != SubFormRecordMode::normal) return;
    collapseExpandedRecords();
    const auto section = static_cast<std::size_t>(indexPath.section);
    setMode(section, SubFormRecordMode::expanded);
    if (auto screen = m_view.lock()) {
        screen->reloadLayoutChanges();
        screen->reloadInlineCell(m_subFormViewModel.records[section], m_subFormViewModel);
        screen->reloadRows({indexPath});
        screen->scroll(indexPath, true);
    }
}

std::optional<IndexPath> SubFormReportPresenter::getExpandedIndexPath() const {
    const auto& rows = m_subFormViewModel.records;
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row].mode == SubFormRecordMode::expanded)
            return IndexPath::forRow(0, static_cast<long>(row));
    return std::nullopt;
}

void SubFormReportPresenter::setRecordExpanded(int section) {
    if (section < 0 || static_cast<std::size_t>(section) >= m_subFormViewModel.records.size()) return;
    setMode(static_cast<std::size_t>(section), SubFormRecordMode::expanded);
    if (auto screen = m_view.lock()) screen->reloadLayoutChanges();
}

void SubFormReportPresenter::collapseExpandedRecords() {
    std::optional<int> expanded;
    for (std::size_t row = 0; row < m_subFormViewModel.records.size(); ++row)
        if (m_subFormViewModel.records[row].mode == SubFormRecordMode::expanded) {
            setMode(row, SubFormRecordMode::normal);
            expanded = static_cast<int>(row);
        }
    auto screen = m_view.lock();
    if (!screen) return;
    screen->reloadLayoutChanges();
    std::vector<IndexPath> all;
    for (std::size_t row = 0; row < m_subFormViewModel.records.size(); ++row)
        all.push_back(IndexPath::forRow(0, static_cast<long>(row)));
    if (!all.empty()) screen->reloadRows(all);
    if (expanded) screen->reloadSections({*expanded});
}

void SubFormReportPresenter::addRecord() {
    const auto count = m_subFormViewModel.records.size();
    // A limit of 0 allows no row; a negative one is no limit.
    if (m_subFormViewModel.maximumRows >= 0 &&
        count >= static_cast<std::size_t>(m_subFormViewModel.maximumRows)) {
        m_router->showLimitReachedAlert();
        return;
    }
    const bool withWorkflow = m_subFormViewModel.onAddRowExists;
    if (isInline() && !withWorkflow) collapseExpandedRecords();
    const auto entry = rr::SubFormField::createEmptyEntry(m_subFormViewModel.fieldBase.linkName,
                                                          m_subFormViewModel.allFields(), std::nullopt,
                                                          m_subFormViewModel.onLoadHiddenFields);
    const SubFormRecordMode mode = !isInline()    ? SubFormRecordMode::normal
                                   : withWorkflow ? SubFormRecordMode::loading
                                                  : SubFormRecordMode::expanded;
    SubFormRecordViewModel record(entry, mode, m_subFormViewModel.fieldsViewModelLibrary,
                                  m_subFormViewModel.fieldsBaseIndicies,
                                  m_subFormViewModel.fieldBase.linkName);
    m_subFormViewModel.appendRecord(record);
    const int section = static_cast<int>(count);
    const auto indexPath = IndexPath::forRow(0, section);
    auto screen = m_view.lock();
    auto form = m_delegate.lock();
    auto insert = [&] {
        if (!screen) return;
        screen->beginUpdates();
        screen->insertSections({section});
        screen->endUpdates();
    };
    // The row is shown before the form hears of it: the form may answer at
    // once (a workflow that fails on the spot) and list the row again.
    if (!isInline()) {
        if (screen) screen->reloadLayoutChanges();
        insert();
        if (form) form->addRecord(record, m_subFormViewModel);
        checkAndShowNoContent();
        m_subFormCallBack =
            m_router->presentSubForm(record, m_subFormViewModel, layoutType, true,
                                     std::static_pointer_cast<SubFormDelegate>(shared_from_this()));
        return;
    }
    if (withWorkflow) {
        if (screen) {
            screen->reloadLayoutChanges();
            screen->disableRightBarButtons();
        }
        insert();
        checkAndShowNoContent();
        if (form) {
            form->addRecord(record, m_subFormViewModel);
        } else if (screen) {
            // Nobody will answer: the row is editable at once.
            setMode(count, SubFormRecordMode::expanded);
            screen->enableRightBarButtons();
            screen->reloadInlineCell(m_subFormViewModel.records[count], m_subFormViewModel);
            screen->reloadRows({indexPath});
        }
        return;
    }
    if (screen) screen->reloadLayoutChanges();
    insert();
    if (form) form->addRecord(record, m_subFormViewModel);
    checkAndShowNoContent();
    if (screen) screen->reloadInlineCell(record, m_subFormViewModel);
    remeasureLater();
    if (screen) screen->reloadLayoutChanges();
}

void SubFormReportPresenter::deleteRecord(int section) {
    if (!m_canInteract) return;
    const auto* row = recordViewModel(IndexPath::forRow(0, section));
    if (!row) return;
    auto form = m_delegate.lock();
    // Without the form nothing would answer and the listing would stay locked.
    if (!form) return;
    m_canInteract = false;
    const std::string entryId = row->entry.entryId;
    m_pendingDeletion = entryId;
    if (auto screen = m_view.lock()) screen->reloadRows({IndexPath::forRow(0, section)});
    form->deleteRecord(entryId, m_subFormViewModel);
}

void SubFormReportPresenter::deleteRecords(const std::vector<int>& sections) {
    std::vector<std::string> entryIds;
    std::vector<std::size_t> rows;
    for (int section : sections)
        if (const auto row = recordViewModel(IndexPath::forRow(0, section))) {
            entryIds.push_back(row->entry.entryId);
            rows.push_back(static_cast<std::size_t>(section));
        }
    if (entryIds.empty()) return;
    if (auto form = m_delegate.lock()) form->deleteRecords(entryIds, m_subFormViewModel);
    m_subFormViewModel.deleteRecords(rows);
    for (const auto& entryId : entryIds) std::erase(m_selectedEntryIds, entryId);
    if (auto screen = m_view.lock()) {
        screen->reloadLayoutChanges();
        std::vector<int> gone(rows.begin(), rows.end());
        std::sort(gone.begin(), gone.end());
        gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
        screen->deleteSections(gone);
        screen->reloadLayoutChanges();
    }
    checkAndShowNoContent();
}

void SubFormReportPresenter::swapRecords(const std::optional<IndexPath>& from,
                                         const std::optional<IndexPath>& to) {
    if (!from || !to || !canReorder()) return;
    const auto* moved = recordViewModel(*from);
    if (!moved || !recordViewModel(*to)) return;
    const std::string entryId = moved->entry.entryId;
    m_subFormViewModel.swapRecords(static_cast<std::size_t>(from->section),
                                   static_cast<std::size_t>(to->section));
    if (auto screen = m_view.lock()) screen->reloadLayoutChanges();
    if (auto form = m_delegate.lock())
        form->swapEntries(entryId, static_cast<int>(to->section), m_subFormViewModel);
}

void SubFormReportPresenter::dismissed() {
    if (auto form = m_delegate.lock()) form->subFormDismissed(m_subFormViewModel);
}

}  // namespace plexora
