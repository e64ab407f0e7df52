// What a summary page does when a person or a row acts: row taps (the
// blueprint strip opens and closes its transitions, a transition runs),
// the header's add button, the show-more footer, the rows that load their
// own content, the reveal of an encrypted value and the answers to rows.
// Most of it goes to the data source or to the record detail screen.

#include "Report/DetailView/SummaryLayouts/DatablockSummaryViewController.h"

#include "Report/DetailView/DetailViewCell/DetailViewRowCells.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIViewController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;
using SectionState = DatablockSummaryDataSource::SectionModel::State;

namespace {

// What the related-records row says when its records did not come.
std::string relatedRecordsFailure(const Base::Error& error) {
    // The error may be empty or have no description; the translated line then stands alone.
    // Otherwise the reason follows it on a second line.
    const auto reason = error ? error->localizedDescription() : std::string();
    const auto failed = KQLocalizedString("detail.relatedrecords.failed");
    return reason.empty() ? failed : failed + "\n" + reason;
}

}  // namespace

// Rows other than a blueprint strip or a transition are only deselected. The kind of row is read
// from its state in the model, not from the cell on screen.
void DatablockSummaryViewController::didSelectRow(UITableView& tableView,
                                                  const Foundation::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    const auto& model = m_dataSource->cellModel(indexPath);
    // The transition branch below dereferences the record, so nothing may get past this point
    // without one.
    if (!m_dataSource->record()) return;
    if (const auto* strip = model.state.get<DetailViewCellState::BlueprintStrip>()) {
        // A collapsed strip opens its transitions, an open one closes them.
        m_dataSource->updateBluePrintSection(strip->info, strip->collapsed);
        // The reload is queued rather than run here, so the table finishes its own selection call
        // before its rows change.
        refreshTableSoon();
        return;
    }
    if (const auto* transition = model.state.get<DetailViewCellState::Transition>()) {
        // A completed transition stays in the list but cannot be run again, so a tap on it does
        // nothing.
        if (transition->transition.isCompleted) return;
        if (auto delegate = m_delegate.lock())
            delegate->didTapTransition(transition->transition, transition->blueprint,
                                       *m_dataSource->record());
    }
}

// Turns a section number into a data block index. The header's tag is the section it was last
// built for, and the block list has no entry for the blueprint section. With that section in
// front, a tag of 2 means block 1; without it, a tag of 2 means block 2.
void DatablockSummaryViewController::didTapAdd(DatablockHeaderView& header) {
    // The blueprint section heads no block.
    long index = header.tag();
    const auto& sections = m_dataSource->sectionModels();
    if (!sections.empty() && sections.front().viewID == DatablockSummaryDataSource::blueprintViewID) --index;
    const auto blocks = m_dataSource->datablocks();
    auto delegate = m_delegate.lock();
    // A tap on the blueprint section's own header gives -1 and stops here, as does a tag that lies
    // past the last block. The sign is tested before the cast, because -1 as an unsigned size
    // would be a huge number.
    if (!m_dataSource->record() || !delegate || index < 0 || std::size_t(index) >= blocks.size()) return;
    delegate->setupToAddRecord(*m_dataSource->record(), blocks[std::size_t(index)]);
}

// The footer's tag names the section, and the state in that section's model decides what is asked
// of the data source, whatever the footer shows at the moment. Both kinds of request answer with a
// promise of whether anything changed, so one pair of handlers below serves them.
void DatablockSummaryViewController::didSelectButtonFooterView(ButtonFooterView& footer) {
    const auto section = footer.tag();
    const auto& sections = m_dataSource->sectionModels();
    // The tag was set when the footer was built, and the sections may have been replaced since, so
    // it is checked before it is used as an index.
    if (section < 0 || std::size_t(section) >= sections.size()) return;
    std::optional<Promises::Promise<bool>> asked;
    switch (sections[std::size_t(section)].state) {
        case SectionState::default_:
        // A section that is already loading is not asked a second time, however often its footer
        // is tapped.
        case SectionState::loading:
            return;
        case SectionState::collapsed:
            asked = m_dataSource->retrieveLoadedDatablock(section);
            break;
        case SectionState::loadMore:
            // The spinner is put on this footer directly, so it shows at once and without a table
            // reload.
            footer.setState(ButtonFooterView::State::loading());
            footer.updateFor(footer.state());
            asked = m_dataSource->retrieveMoreRecordsForDatablock(section);
            break;
    }
    std::weak_ptr<UIViewController> weak = weakController();
    // A promise is surely held by now, since the states that ask for nothing have returned from
    // the switch.
    asked
        ->then([weak](bool changed) {
            if (!changed) return;
            Dispatch::DispatchQueue::main().async(Base::weakCallback<DatablockSummaryViewController>(
                weak, &DatablockSummaryViewController::refreshTable));
        })
        .catch_(Base::weakCallback<DatablockSummaryViewController>(
            weak, [](DatablockSummaryViewController& screen, const Base::Error& error) {
                // The footer's spinner gives way to its button again, and why is said.
                screen.refreshTable();
                auto dismiss = UIAlertAction::make(KQLocalizedString("ui.label.dismiss"),
                                                   UIAlertActionStyle::cancel, [](UIAlertAction&) {});
                auto& table = *screen.tableView();
                // The alert has no title and is anchored to the whole table, since the footer may
                // have been reused or moved by the time the answer comes. It goes through the
                // delegate, so without one only the footer changes.
                screen.showAlert(std::nullopt, relatedRecordsFailure(error), {dismiss},
                                 UIAlertControllerStyle::alert, table.bounds(), table);
            }));
}

// Runs each time the table asks for a loading row, so one row can come through here many times.
// The cell's own flags hold it to one request at a time: a cell that is downloading or shows a
// failure is left alone. The row's state then tells which of two loads it stands for, a data
// block's or the blueprint's.
void DatablockSummaryViewController::retrieveDataForLoadingCell(DetailViewLoadingCell& cell,
                                                                const Foundation::IndexPath& indexPath) {
    // A failed row waits for the person's retry.
    if (cell.downloading || cell.showsFailure()) return;
    const auto* loading = m_dataSource->cellModel(indexPath).state.get<DetailViewCellState::Loading>();
    if (!loading) return;
    // Set before the request goes out, so that a table reload in the meantime, which hands the
    // same cell back to this method, does not start a second load.
    cell.downloading = true;
    std::weak_ptr<UIViewController> weak = weakController();
    // Neither the screen nor the cell is kept alive by a request under way. The cast is needed
    // because shared_from_this gives a pointer to the base type.
    std::weak_ptr<DetailViewLoadingCell> weakCell =
        std::static_pointer_cast<DetailViewLoadingCell>(cell.shared_from_this());
    // Shared by both loads. The flag is cleared even when nothing changed, since a cell left
    // marked as downloading would be turned away at the top of this method from then on.
    auto resolved = [weak, weakCell](bool changed) {
        if (auto loadingCell = weakCell.lock()) loadingCell->downloading = false;
        if (!changed) return;
        Dispatch::DispatchQueue::main().async(Base::weakCallback<DatablockSummaryViewController>(
            weak, &DatablockSummaryViewController::refreshTable));
    };
    if (loading->shouldLoadDatablock) {
        m_dataSource->retrieveInitialDatablock(indexPath.section)
            .then(resolved)
            .catch_(Base::weakCallback(weakCell, [weak](DetailViewLoadingCell& loadingCell,
                                                        const Base::Error& error) {
                // Said in the row, which asks again when the person taps its retry.
                loadingCell.downloading = false;
                // The retry closure outlives this callback, so it holds the screen weakly as well.
                // A retry after the screen has gone does nothing.
                loadingCell.showFailure(relatedRecordsFailure(error), [weak](DetailViewLoadingCell& retried) {
                    Base::weakCallback<DatablockSummaryViewController>(
                        weak, [&retried](DatablockSummaryViewController& screen) {
                            // The index path is looked up again from the cell, because rows above
                            // may have come or gone since the load failed. A cell no longer in the
                            // table starts no load.
                            if (auto at = screen.tableView()->indexPathForCell(retried))
                                screen.retrieveDataForLoadingCell(retried, *at);
                            screen.refreshTable();
                        })();
                });
                Dispatch::DispatchQueue::main().async(Base::weakCallback<DatablockSummaryViewController>(
                    weak, &DatablockSummaryViewController::refreshTable));
            }));
        return;
    }
    const auto& record = m_dataSource->record();
    if (!record || !record->isBlueprint) return;
    m_dataSource->retrieveBluePrint().then(resolved).catch_([weak](const Base::Error&) {
        // The section is gone; what is left shows.
        Dispatch::DispatchQueue::main().async(Base::weakCallback<DatablockSummaryViewController>(
            weak, &DatablockSummaryViewController::refreshTable));
    });
}

// Shows an encrypted value in its row for a limited time. The data source hands back the cell
// model that its change replaced; that model's state is kept by the delayed block and put back
// when the time is up. If decryption fails, no state is changed here and an alert gives the
// reason.
void DatablockSummaryViewController::decryptValue(UITableViewCell* cell, const RR::Column& column) {
    if (!cell) return;
    // A cell that has left the table has no index path, and there is then no row to reveal.
    auto indexPath = tableView()->indexPathForCell(*cell);
    if (!indexPath) return;
    std::weak_ptr<UIViewController> weak = weakController();
    const auto section = std::size_t(indexPath->section);
    const auto row = std::size_t(indexPath->row);
    const auto& sections = m_dataSource->sectionModels();
    // The section and row come from the table and the models from the data source, so the position
    // is checked against the models before they are indexed.
    if (section >= sections.size() || row >= sections[section].cellModels.size()) return;
    const auto& record = sections[section].cellModels[row].record;
    if (!record) return;
    // Names the value by view, record and column instead of by position. A value revealed in row 3
    // may sit in row 5 when it is due to be masked, once two rows have been added above it.
    const DatablockSummaryDataSource::ValuePlace place{sections[section].viewID, record->recordID,
                                                       column.linkName};
    // Weak, so that the wait before masking does not keep a replaced data source and its records
    // alive.
    std::weak_ptr<DatablockSummaryDataSource> revealedIn = m_dataSource;
    m_dataSource->decryptValue(*indexPath, column)
        .then(Base::weakCallback<DatablockSummaryViewController>(
            weak,
            [weak, place, revealedIn](DatablockSummaryViewController& screen,
                                      const DatablockSummaryDataSource::CellModel& before) {
                screen.tableView()->reloadData();
                // Masked again after a while, wherever the row is by then; a
                // screen that shows another data source has nothing to mask.
                Dispatch::DispatchQueue::main().asyncAfter(
                    revealDuration, Base::weakCallback<DatablockSummaryViewController>(
                                        weak, [place, revealedIn,
                                               state = before.state](DatablockSummaryViewController& later) {
                                            // Comparing the sources tells whether the screen still
                                            // shows the one the value was revealed in. One that
                                            // has been destroyed locks to null and so counts as
                                            // different.
                                            if (later.m_dataSource != revealedIn.lock()) return;
                                            // No place is found when the row or its section has
                                            // gone in the meantime, and there is then nothing to
                                            // mask.
                                            if (auto now = later.m_dataSource->indexPathOfValue(place)) {
                                                later.m_dataSource->changeStateOfCellModel(*now, state);
                                                later.tableView()->reloadData();
                                            }
                                        }));
            }))
        .catch_(Base::weakCallback<DatablockSummaryViewController>(
            weak, [](DatablockSummaryViewController& screen, const Base::Error& error) {
                // The value stays masked; why it is not shown is said.
                const auto reason = error ? error->localizedDescription() : std::string();
                const auto failed = KQLocalizedString("detail.decrypt.failed");
                auto dismiss = UIAlertAction::make(KQLocalizedString("ui.label.dismiss"),
                                                   UIAlertActionStyle::cancel, [](UIAlertAction&) {});
                auto& table = *screen.tableView();
                screen.showAlert(std::nullopt, reason.empty() ? failed : failed + "\n" + reason, {dismiss},
                                 UIAlertControllerStyle::alert, table.bounds(), table);
            }));
}

void DatablockSummaryViewController::pageRefreshInitiated() {
    // This screen fetches nothing for a refresh. The delegate does, and the new data comes back
    // through reload.
    if (auto delegate = m_delegate.lock()) delegate->refreshData();
}

// --- Answers to rows ----------------------------------------------------------------------------

std::shared_ptr<UIViewController> DatablockSummaryViewController::presentingController() {
    // Without a delegate, the screen offers itself to present on.
    if (auto delegate = m_delegate.lock()) return delegate->summaryPresentingController();
    return weakController().lock();
}

// This and the forwarders after it lock the weakly held delegate for the length of the call, and
// do nothing once it has gone.
void DatablockSummaryViewController::performAction(const RR::Reports::CustomAction& action,
                                                   const RR::Reports::Record& record) {
    if (auto delegate = m_delegate.lock()) delegate->performAction(action, record);
}

void DatablockSummaryViewController::previewFileInFilePath(const std::string& localPath,
                                                           const RR::Column& column,
                                                           const std::optional<RR::Reports::Record>& record) {
    if (auto delegate = m_delegate.lock()) delegate->previewFileInFilePath(localPath, column, record);
}

void DatablockSummaryViewController::previewARData(const RR::Reports::ARData& data) {
    if (auto delegate = m_delegate.lock()) delegate->previewARData(data);
}

void DatablockSummaryViewController::showToolTip(const std::string& message, UIView& on) {
    if (auto delegate = m_delegate.lock()) delegate->showToolTip(message, on);
}

void DatablockSummaryViewController::showSummaryForCrmWithURL(const Foundation::URL& url) {
    if (auto delegate = m_delegate.lock()) delegate->showSummaryForCrmWithURL(url);
}

void DatablockSummaryViewController::openLinkedRecord(const std::string& recordID, const RR::Column& column) {
    if (auto delegate = m_delegate.lock()) delegate->openLinkedRecord(recordID, column);
}

// Rows give a rectangle in their own view's coordinates, while the view passed on is the table, so
// the rectangle is converted to match. A rectangle at (0, 0) in a view that starts 200 points down
// the table's content becomes one at (0, 200).
void DatablockSummaryViewController::showAlert(const std::optional<std::string>& title,
                                               const std::optional<std::string>& message,
                                               std::vector<std::shared_ptr<UIAlertAction>> actions,
                                               UIAlertControllerStyle preferredStyle, CGRect sourceRect,
                                               UIView& sourceView) {
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    // The sheet points from the table, at the row's value.
    auto& table = *tableView();
    delegate->showAlert(title, message, std::move(actions), preferredStyle,
                        sourceView.convert(sourceRect, &table), table);
}

}  // namespace plexora
