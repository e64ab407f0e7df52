// The form's answers to the listing: workflow results replace the listed
// rows (each row keeps its mode, found by entry id), upload progress and
// loaders reach the open row editor, and added and deleted rows end the
// waits the listing started. Answers for another sub-form change nothing.
#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormReportPresenter.h"

#include <algorithm>
#include <unordered_map>

namespace plexora {

namespace rr = RIRavaRodidirov;
using Foundation::IndexPath;

std::shared_ptr<SubFormCallBackDelegate> SubFormReportPresenter::inlineRowEditor() const {
    return isInline() ? m_subFormCallBack.lock() : nullptr;
}

void SubFormReportPresenter::modifyToCurrentSenario(const SubFormViewModel& subFormViewModel) {
    std::unordered_map<std::string, SubFormRecordMode> modes;
    for (const auto& row : m_subFormViewModel.records) modes[row.entry.entryId] = row.mode;
    m_subFormViewModel = subFormViewModel;
    for (std::size_t row = 0; row < m_subFormViewModel.records.size(); ++row)
        if (const auto kept = modes.find(m_subFormViewModel.records[row].entry.entryId); kept != modes.end())
            setMode(row, kept->second);
    // Ticked rows a workflow removed are no longer ticked.
    std::erase_if(m_selectedEntryIds,
                  [&](const std::string& entryId) { return !m_subFormViewModel.getRowNumber(entryId); });
    if (auto screen = m_view.lock()) screen->reloadLayoutChanges();
}

void SubFormReportPresenter::insertSectionsIfRequired(std::size_t oldCount) {
    auto screen = m_view.lock();
    if (!screen) return;
    const std::size_t newCount = m_subFormViewModel.records.size();
    std::vector<int> sections;
    if (newCount > oldCount) {
        for (auto section = oldCount; section < newCount; ++section)
            sections.push_back(static_cast<int>(section));
        screen->beginUpdates();
        screen->insertSections(sections);
        screen->endUpdates();
    } else if (newCount == 0 && oldCount > 0) {
        for (std::size_t section = 0; section < oldCount; ++section)
            sections.push_back(static_cast<int>(section));
        screen->beginUpdates();
        screen->deleteSections(sections);
        screen->endUpdates();
    }
}

void SubFormReportPresenter::workFlowActionsCompleted(const SubFormViewModel& subFormViewModel) {
    if (!isListed(subFormViewModel)) return;
    auto screen = m_view.lock();
    // A drag in progress would move a row the refresh may have moved.
    if (screen) screen->cancelReorder();
    const std::size_t oldCount = m_subFormViewModel.records.size();
    if (!isInline()) {
        if (auto editor = m_subFormCallBack.lock()) editor->workFlowActionsCompleted(subFormViewModel);
        modifyToCurrentSenario(subFormViewModel);
        insertSectionsIfRequired(oldCount);
    } else {
        std::optional<std::string> expanded;
        if (const auto place = getExpandedIndexPath())
            expanded = m_subFormViewModel.records[static_cast<std::size_t>(place->section)].entry.entryId;
        modifyToCurrentSenario(subFormViewModel);
        insertSectionsIfRequired(oldCount);
        // The expanded row is found again by entry id wherever the workflow put it.
        if (const auto row = expanded ? m_subFormViewModel.getRowNumber(*expanded) : std::nullopt) {
            setRecordExpanded(*row);
            if (screen)
                screen->reloadInlineCell(m_subFormViewModel.records[static_cast<std::size_t>(*row)],
                                         m_subFormViewModel);
        }
    }
    if (screen) screen->reloadData();
    checkAndShowNoContent();
}

void SubFormReportPresenter::updateProgress(float progress, const rr::FieldAccessPath& path) {
    if (!isListedRowPath(path)) return;
    m_subFormViewModel.setProgress(progress, path);
    if (auto screen = m_view.lock()) screen->reloadLayoutChanges();
    if (auto editor = m_subFormCallBack.lock()) editor->updateProgress(progress, path);
}

void SubFormReportPresenter::changeLoader(const rr::FieldAccessPath& path,
                                          const std::optional<std::string>& tagId, bool isLoading) {
    if (!isListedRowPath(path)) return;
    m_subFormViewModel.setLoader(isLoading, tagId, path);
    if (auto screen = m_view.lock()) screen->reloadLayoutChanges();
    if (auto editor = m_subFormCallBack.lock()) editor->changeLoader(path, tagId, isLoading);
}

void SubFormReportPresenter::changeLocationLoader(const rr::FieldAccessPath& path, bool isLoading) {
    if (!isListedRowPath(path)) return;
    if (auto editor = m_subFormCallBack.lock()) editor->changeLocationLoader(path, isLoading);
}

void SubFormReportPresenter::deletedEntry(const std::string& entryId,
                                          const SubFormViewModel& subFormViewModel) {
    if (!isListed(subFormViewModel)) return;
    if (m_pendingDeletion && *m_pendingDeletion == entryId) {
        m_canInteract = true;
        m_pendingDeletion.reset();
    }
    // The row is found by entry id: rows added, removed or moved meanwhile
    // do not make another row go. An id no longer listed removes nothing.
    const auto row = m_subFormViewModel.getRowNumber(entryId);
    if (!row || *row < 0 || static_cast<std::size_t>(*row) >= m_subFormViewModel.records.size()) {
        if (auto screen = m_view.lock()) screen->reloadLayoutChanges();
        return;
    }
    m_subFormViewModel.deleteRecord(static_cast<std::size_t>(*row));
    std::erase(m_selectedEntryIds, entryId);
    auto screen = m_view.lock();
    if (screen) screen->reloadLayoutChanges();
    checkAndShowNoContent();
    if (!screen) return;
    screen->deleteSections({*row});
    screen->reloadLayoutChanges();
}

void SubFormReportPresenter::addedEntry(const rr::SubFormEntry& entry,
                                        const SubFormViewModel& subFormViewModel) {
    if (!isListed(subFormViewModel)) return;
    auto screen = m_view.lock();
    if (screen) screen->enableRightBarButtons();
    const auto previouslyExpanded = getExpandedIndexPath();
    // The form's copy replaces the listing's; rows keep the modes the listing gave them.
    modifyToCurrentSenario(subFormViewModel);
    if (!isInline()) {
        if (screen) {
            screen->reloadData();
            screen->reloadLayoutChanges();
        }
        remeasureLater();
        return;
    }
    collapseExpandedRecords();
    const auto row = m_subFormViewModel.getRowNumber(entry.entryId);
    if (row && *row >= 0 && static_cast<std::size_t>(*row) < m_subFormViewModel.records.size()) {
        setRecordExpanded(*row);
        if (screen) {
            screen->reloadInlineCell(m_subFormViewModel.records[static_cast<std::size_t>(*row)],
                                     m_subFormViewModel);
            std::vector<IndexPath> rows{IndexPath::forRow(0, *row)};
            if (previouslyExpanded && previouslyExpanded->section != *row)
                rows.push_back(*previouslyExpanded);
            if (previouslyExpanded &&
                static_cast<std::size_t>(previouslyExpanded->section) >= m_subFormViewModel.records.size())
                rows.pop_back();
            screen->reloadRows(rows);
            screen->reloadLayoutChanges();
        }
    } else if (screen) {
        screen->reloadData();
        screen->reloadLayoutChanges();
    }
    remeasureLater();
}

}  // namespace plexora
