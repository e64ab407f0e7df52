// Keeping the table in step with the form: the full reload, reloads of given
// fields, the inserts, deletes and reloads of a change set (rows in compact
// mode, section cells in regular mode), nested table updates, scrolling to a
// field, and the in-place refreshes of visible cells.

#include "Form/LiveForm/Screen/FormViewController.h"

#include "Form/Cells/CellRefreshProtocols.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/Cells/TextInputProtocol.h"
#include "Form/LiveForm/Column/ColumnView.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/DataSource/UITableView+BatchUpdates.h"
#include "Form/LiveForm/FormProtocols.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"

#include "RIRavaRodidirov/Form/Form.h"

#include "Base/RememberedCast.h"
#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIScrollView.h"

#include <algorithm>

namespace plexora {

using Foundation::IndexPath;
using Foundation::IndexSet;
using UIKit::UITableViewRowAnimation;

// --- Full and field reloads ---------------------------------------------------------------------

void FormViewController::reloadData(bool animated) {
    // The reset runs on both paths; the flag decides only whether the new content then fades in.
    // Without animation the steps of the completion below, the draft button and the first focus
    // among them, are not taken here.
    resetTable();
    if (!animated) return;
    const auto& table = tableView();
    table->setAlpha(0);
    // Cleared as the fade starts, so that the completion sees only drags made during this fade and
    // not one left over from an earlier reload.
    m_draggedWhileFadingIn = false;
    // The completion runs about a third of a second later, when the screen may have been closed.
    // It holds the screen weakly, so a running fade does not keep it alive, while the table is
    // captured by value for the fade itself.
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    UIKit::UIView::animate(
        0.33, [table] { table->setAlpha(1); },
        Base::weakCallback<FormViewController>(weak, [](FormViewController& self, bool) {
            self.reloadColoumnHeight();
            // Presenter, interactor and form can each be absent; every step falls through to an
            // empty form, and then the draft button is left as it is.
            auto interactor = self.m_presenter ? self.m_presenter->interactor() : nullptr;
            auto form = interactor ? interactor->form() : std::nullopt;
            if (form && form->isDraftsEnabled && !self.isTableViewFooterVisible() &&
                self.shouldShowSaveAsDraftButton())
                self.setSaveAsDraftButtonShown(true);
            // Scrolled away meanwhile, the first field shown may start above the
            // screen: taking the focus would scroll the form back to it. A picker
            // opened meanwhile covers the form: the focus would land behind it, and
            // its keyboard notice would stretch the picker's sheet over the screen.
            // A field the person focused meanwhile (typed into, or a date tapped
            // open on its picker) keeps the focus.
            if (!self.m_draggedWhileFadingIn && !self.presentedViewController() &&
                !self.holdsFocusedField() && self.canMakeFirstTextInputFieldFirstResponder())
                self.makeFirstTextInputFiedlFirstResponder(*self.tableView());
        }));
}

// Rebuilds everything the table shows, with the order mattering at the end: the identifiers must
// be registered and the estimates set before the table asks for its rows, which is why the data
// reload is the last step.
void FormViewController::resetTable() {
    const auto& table = tableView();
    table->setSemanticContentAttribute(view()->semanticContentAttribute());
    // These are the section cells kept by link name, the ones reloadRegularView looks up. Left in
    // place, they would outlive the content they were built for.
    m_staticCells.clear();
    reloadFooter();
    refreshSaveAsDraftTitle();
    registerClasses();
    applyRowEstimates();
    table->reloadData();
}

// A position means different things in the two modes. In compact mode each field is a table row
// and is reloaded as one; in regular mode a section's fields share one cell, so positions are
// grouped by section and the cell reloads its own fields.
void FormViewController::reload(const Positions& fieldPositions, bool animated) {
    if (fieldPositions.empty()) return;
    const auto animation = animated ? UITableViewRowAnimation::automatic : UITableViewRowAnimation::none;
    const auto& table = tableView();
    if (viewMode() == FormViewMode::compact) {
        table->reloadRows(indexPaths(fieldPositions), animation);
        return;
    }
    // The bracket gathers the row reloads and height changes of all sections into one table
    // update. Both calls must stay on the same path, since an opened update that is not closed
    // leaves the table waiting.
    table->beginUpdates();
    forEachVisibleSection(fieldPositions,
                          [&](const IndexPath& path, const std::shared_ptr<UIKit::UITableViewCell>& cell,
                              const ViewModelPositionGroup& group, const SectionFieldViewModel& shown) {
                              // A cell with columns reloads just the fields named in its group. A
                              // section drawn by another kind of cell has no such finer step, so
                              // its whole row is reloaded.
                              if (auto columns = std::dynamic_pointer_cast<SectionColumnViewCell>(cell))
                                  columns->reload(group.columnGroups, shown, animated);
                              else if (cell)
                                  table->reloadRows({path}, animation);
                          });
    table->endUpdates();
}

// Calls the body once for each group whose section has a visible row, passing the first such row.
// With groups for sections 1, 4 and 7 and rows of sections 4 and 5 on screen, the body runs for
// section 4 alone.
void FormViewController::forEachVisibleSection(
    const Positions& positions,
    const std::function<void(const IndexPath&, const std::shared_ptr<UIKit::UITableViewCell>&,
                             const ViewModelPositionGroup&, const SectionFieldViewModel&)>& body) {
    for (const auto& group : groups(positions)) {
        // Read again for each group, because the body may reload rows and so change what the table
        // reports as visible.
        const auto visible = indexPathsForVisibleRows();
        auto found = std::find_if(visible.begin(), visible.end(),
                                  [&](const IndexPath& path) { return path.section == group.section; });
        if (found == visible.end() || !m_presenter) continue;
        const auto* shown = section(found->section);
        if (!shown) continue;
        // The cell is handed over unchecked and may be null, so a body has to test it before use.
        body(*found, cellForRow(*found), group, *shown);
    }
}

// --- Change sets --------------------------------------------------------------------------------

void FormViewController::reloadView(const std::vector<ViewModelOperation>& operations,
                                    const FieldAccessPathCollection& fieldAccessPathCollection) {
    if (viewMode() == FormViewMode::regular)
        reloadRegularView(operations, fieldAccessPathCollection);
    else
        reloadCompactView(operations);
    // Decided after the table has changed, since added or removed rows can move the footer on or
    // off the screen, and the button is shown only while the footer is out of sight.
    setSaveAsDraftButtonShown(shouldShowSaveAsDraftButton() && !isTableViewFooterVisible());
}

// Sorts the operations into six lists and applies them in one batch. One row deleted and one
// inserted gives equal counts, so the swap happens without animation; two inserted and one deleted
// is animated.
void FormViewController::reloadCompactView(const std::vector<ViewModelOperation>& operations) {
    std::vector<IndexPath> rowReloads, rowDeletes, rowInserts;
    IndexSet sectionReloads, sectionDeletes, sectionInserts;
    for (const auto& operation : operations) {
        // The pointer is null when the operation concerns a section. A reload of field 2 in
        // section 1 becomes the path with row 2 and section 1, while a delete of section 3 only
        // adds index 3 to the section deletes.
        const auto* field = operation.pointer.asField();
        // A field's operation is on its row, any other on its section.
        const auto note = [&](std::vector<IndexPath>& rows, IndexSet& sections) {
            if (field)
                rows.push_back(IndexPath(field->no, field->section));
            else
                sections.insert(operation.pointer.sectionIndex());
        };
        if (operation.action == TableAction::reload) note(rowReloads, sectionReloads);
        if (operation.action == TableAction::delete_) note(rowDeletes, sectionDeletes);
        if (operation.action == TableAction::insert) note(rowInserts, sectionInserts);
    }
    // Leaves before animations are switched off, so this exit has nothing to restore.
    if (rowReloads.empty() && rowDeletes.empty() && rowInserts.empty() && sectionReloads.isEmpty() &&
        sectionDeletes.isEmpty() && sectionInserts.isEmpty())
        return;
    // Animated only when the table gains or loses rows or sections.
    if (sectionDeletes.count() == sectionInserts.count() && rowDeletes.size() == rowInserts.size())
        UIKit::UIView::setAnimationsEnabled(false);
    const auto& table = tableView();
    TextInputProtocol* focused = nullptr;
    for (const auto& cell : table->visibleCells())
        if (auto* input = Base::rememberedCast<TextInputProtocol>(cell.get());
            input && input->isEditingText())
            focused = input;
    // Reloading a row can end the editing in its cell. The flag is down for exactly the length of
    // the batch and raised right after it.
    if (focused) focused->setShouldUpdateViewModel(false);
    // Inside a batch the table reads deletes and reloads by the old indexes and inserts by the
    // final ones, whatever the order of the calls. From rows A B C D, deleting 1 and inserting 3
    // gives A C D and then the new row. The data source must already hold the new counts, or the
    // table raises an error.
    table->performBatchUpdates([&] {
        if (!sectionReloads.isEmpty())
            table->reloadSections(sectionReloads, UITableViewRowAnimation::automatic);
        if (!rowReloads.empty()) table->reloadRows(rowReloads, UITableViewRowAnimation::none);
        if (!sectionDeletes.isEmpty()) table->deleteSections(sectionDeletes, UITableViewRowAnimation::middle);
        if (!sectionInserts.isEmpty()) table->insertSections(sectionInserts, UITableViewRowAnimation::middle);
        if (!rowDeletes.empty()) table->deleteRows(rowDeletes, UITableViewRowAnimation::middle);
        if (!rowInserts.empty()) table->insertRows(rowInserts, UITableViewRowAnimation::middle);
    });
    if (focused) focused->setShouldUpdateViewModel(true);
    // The switch is shared by all views of the app, so it has to go back on here; otherwise later
    // animations on other screens would be skipped too.
    UIKit::UIView::setAnimationsEnabled(true);
}

// Works in up to three table batches: section changes first, then updates inside the visible
// section cells, then an empty batch for the heights. Each starts from the completion of the one
// before. With no section changes the first is left out.
void FormViewController::reloadRegularView(const std::vector<ViewModelOperation>& operations,
                                           const FieldAccessPathCollection& collection) {
    if (operations.empty()) return;
    IndexSet reloads, deletes, inserts;
    for (const auto& operation : operations) {
        // Field operations are not applied from this list. Their changes reach the columns through
        // the access path collection, in the cell updates below.
        if (operation.pointer.asField()) continue;
        const int index = operation.pointer.sectionIndex();
        if (operation.action == TableAction::reload) reloads.insert(index);
        if (operation.action == TableAction::delete_) deletes.insert(index);
        if (operation.action == TableAction::insert) inserts.insert(index);
    }
    std::weak_ptr<FormViewController> weak = weakAs<FormViewController>();
    // The collection is captured by value because this may run in a completion, long after the
    // caller's reference has gone. The screen is held weakly for the same reason.
    auto cellUpdates = Base::weakCallback(weak, [collection](FormViewController& self) {
        const auto& table = self.tableView();
        for (const auto& path : self.indexPathsForVisibleRows()) {
            if (!self.m_presenter) continue;
            const auto* shown = self.section(path.section);
            if (!shown) continue;
            std::shared_ptr<UIKit::UITableViewCell> cell;
            // The mode is read again, since it can have changed by the time this runs. In regular
            // mode the cell comes from the kept cells by the section's link name, otherwise from
            // the table by path.
            if (self.viewMode() == FormViewMode::regular) {
                auto kept = self.m_staticCells.find(shown->fieldBase.linkName);
                if (kept != self.m_staticCells.end()) cell = kept->second;
            } else {
                cell = table->cellForRow(path);
            }
            if (auto columns = std::dynamic_pointer_cast<SectionColumnViewCell>(cell)) {
                const auto& inserted = collection.insertFieldAccessPaths;
                // True when the inserted paths name the section itself and not just fields in it.
                // Then the columns are set up again as a whole; in the other case only the listed
                // changes are applied to them.
                const bool sectionShown = std::any_of(
                    inserted.begin(), inserted.end(), [&](const RIRavaRodidirov::FieldAccessPath& p) {
                        return p.fieldLinkName() == shown->fieldBase.linkName;
                    });
                if (sectionShown) {
                    auto screen = self.sharedAs<FormViewController>();
                    columns->reload(self.m_presenter, screen, *shown, screen, true);
                } else {
                    columns->update(*shown, collection);
                }
            } else if (shown->hasOnlySubForm) {
                table->reloadRows({path}, UITableViewRowAnimation::automatic);
            }
        }
    });
    // The batch is empty on purpose: opening and closing an update makes the table ask for its row
    // heights again without reloading cells, so the rows take the size their columns have just
    // reached.
    auto heights = Base::weakCallback(weak, [](FormViewController& self, bool) {
        batchUpdates(
            *self.tableView(), [] {}, nullptr, false);
    });
    const auto& table = tableView();
    // A change set made up of, say, one field reload leaves all three sets empty and goes straight
    // to the cell updates.
    if (reloads.isEmpty() && deletes.isEmpty() && inserts.isEmpty()) {
        batchUpdates(*table, cellUpdates, heights);
        return;
    }
    std::weak_ptr<UIKit::UIView> weakTable = table;
    // The cell updates wait for this batch to finish because they pair visible paths with sections
    // of the view model. With a section inserted at 2, the former section 2 is at 3, and paths
    // taken too early could lead to the wrong section.
    batchUpdates(
        *table,
        [table, reloads, deletes, inserts] {
            if (!reloads.isEmpty()) table->reloadSections(reloads, UITableViewRowAnimation::automatic);
            if (!deletes.isEmpty()) table->deleteSections(deletes, UITableViewRowAnimation::middle);
            if (!inserts.isEmpty()) table->insertSections(inserts, UITableViewRowAnimation::middle);
        },
        Base::weakCallback<UIKit::UITableView>(weakTable,
                                               [cellUpdates, heights](UIKit::UITableView& again, bool) {
                                                   batchUpdates(again, cellUpdates, heights);
                                               }));
}

// --- Nested updates and scrolling ---------------------------------------------------------------

void FormViewController::beginUpdates() {
    // The outer table opens first and endUpdates closes it last, so the column tables settle
    // inside its update. Each call must be matched by one to endUpdates.
    tableView()->beginUpdates();
    // Every keystroke that may change a row's height comes through here.
    for (const auto& cell : visibleCells())
        if (auto* columns = Base::rememberedCast<SectionColumnViewCell>(cell.get()))
            for (const auto& column : columns->columnViews()) column->tableView()->beginUpdates();
}

// Closes in the reverse order: the column tables first, so that their new heights are in place
// when the form's table measures its rows.
void FormViewController::endUpdates() {
    for (const auto& cell : visibleCells())
        if (auto* columns = Base::rememberedCast<SectionColumnViewCell>(cell.get()))
            for (const auto& column : columns->columnViews()) column->tableView()->endUpdates();
    tableView()->endUpdates();
}

// Scrolls in two directions: the form's table down to the view, then the section's strip of
// columns across to it. Compact mode has no such strip, and there, or without a target, nothing
// happens.
void FormViewController::scroll(const std::shared_ptr<UIKit::UIView>& target, bool animated) {
    if (viewMode() == FormViewMode::compact || !target) return;
    const auto& table = tableView();
    // Taken in the table's own coordinates, which are those of its content, so the rectangle does
    // not shift if the table is scrolled during the wait. A layout change in that time is not
    // reflected in it.
    const UIKit::CGRect rect = target->convert(target->bounds(), table.get());
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    std::weak_ptr<UIKit::UIView> weakTarget = target;
    Dispatch::DispatchQueue::main().asyncAfter(
        0.2,
        Base::weakCallback<FormViewController>(weak, [weakTarget, rect, animated](FormViewController& self) {
            const auto& again = self.tableView();
            again->scrollRectToVisible(rect, animated);
            // The row is found from the rectangle's top edge: a top of 640 falls in a row reaching
            // from 500 to 900. If the target has gone by now, the vertical scroll stands and the
            // sideways one is dropped.
            auto path = again->indexPathForRow({0, rect.minY()});
            auto shown = weakTarget.lock();
            if (!path || !shown) return;
            if (auto columns = std::dynamic_pointer_cast<SectionColumnViewCell>(self.cellForRow(*path))) {
                const auto& strip = columns->scrollView();
                strip->scrollRectToVisible(shown->convert(shown->bounds(), strip.get()), true);
            }
        }));
}

// Brings a field into view by position. A position that points at a section scrolls nothing, in
// either mode.
void FormViewController::scroll(const ViewModelColumnPosition& position) {
    const auto* field = position.pointer.asField();
    const auto& table = tableView();
    if (viewMode() == FormViewMode::compact) {
        if (field)
            table->scrollToRow(IndexPath(field->no, field->section), UIKit::UITableViewScrollPosition::middle,
                               true);
        return;
    }
    std::weak_ptr<FormViewController> weak = weakAs<FormViewController>();
    UIKit::UIView::animate(0.2, 0, {}, [weak, position] {
        auto self = weak.lock();
        const auto* target = position.pointer.asField();
        if (!self || !target) return;
        const auto& formTable = self->tableView();
        // Row 0 is the cell that holds the section's columns. The scroll must not be animated by
        // the table: the row has to be in place at once, or the search among the visible rows
        // below would not find it.
        formTable->scrollToRow(IndexPath(0, target->section), UIKit::UITableViewScrollPosition::none, false);
        const auto visible = self->indexPathsForVisibleRows();
        auto found = std::find_if(visible.begin(), visible.end(),
                                  [&](const IndexPath& path) { return path.section == target->section; });
        if (found == visible.end()) return;
        auto columns = std::dynamic_pointer_cast<SectionColumnViewCell>(self->cellForRow(*found));
        // Null when the section is drawn without columns or the columns give no cell for this
        // position; the form then stays scrolled to the section.
        auto fieldCell = columns ? columns->cell(position) : nullptr;
        if (!fieldCell) return;
        formTable->scrollRectToVisible(fieldCell->frame(), false);
        const auto& strip = columns->scrollView();
        strip->scrollRectToVisible(fieldCell->convert(fieldCell->bounds(), strip.get()), true);
    });
}

// --- In-place refreshes ---------------------------------------------------------------------------

void FormViewController::refreshCells(
    const Positions& positions, UpdatesIn updates, OtherCells others,
    const std::function<void(SectionColumnViewCell&, const std::vector<ViewModelColumnPositionGroup>&,
                             const SectionFieldViewModel&)>& inSection,
    const std::function<void(UIKit::UITableViewCell&, const FieldViewModel*)>& inRow, bool needsViewModel) {
    // Shared path of the refreshes below. Regular mode hands each visible section's columns to
    // inSection, compact mode hands each loaded row to inRow, and cells are changed in place where
    // they can be.
    const auto& table = tableView();
    if (viewMode() == FormViewMode::regular) {
        // UpdatesIn::regular opens an update here but not in the compact branch, UpdatesIn::both
        // does so in both, and UpdatesIn::never in neither, which leaves the row heights unasked.
        const bool withUpdates = updates != UpdatesIn::never;
        if (withUpdates) table->beginUpdates();
        forEachVisibleSection(positions,
                              [&](const IndexPath& path, const std::shared_ptr<UIKit::UITableViewCell>& cell,
                                  const ViewModelPositionGroup& group, const SectionFieldViewModel& shown) {
                                  if (auto columns = std::dynamic_pointer_cast<SectionColumnViewCell>(cell))
                                      inSection(*columns, group.columnGroups, shown);
                                  else if (cell && others == OtherCells::reload)
                                      table->reloadRows({path}, UITableViewRowAnimation::none);
                              });
        if (withUpdates) table->endUpdates();
        return;
    }
    // A refresh without a row step does nothing in compact mode.
    if (!inRow) return;
    const bool withUpdates = updates == UpdatesIn::both;
    if (withUpdates) table->beginUpdates();
    for (const auto& path : indexPaths(positions)) {
        const FieldViewModel* viewModel = nullptr;
        // With this flag set, inRow can rely on a non-null view model, as stale positions are
        // skipped: a section of three fields accepts rows 0 to 2 and passes over row 3. Without it
        // inRow receives null and must not read it. The pointer leads into the section's own list
        // and is meant for this call only.
        if (needsViewModel) {
            const auto* shown = section(path.section);
            if (!shown || path.row < 0 || std::size_t(path.row) >= shown->fieldsInSection.size()) continue;
            viewModel = &shown->fieldsInSection[std::size_t(path.row)];
        }
        // The table gives a cell only for rows it has loaded, so rows out of sight are passed
        // over.
        auto cell = table->cellForRow(path);
        if (!cell) continue;
        inRow(*cell, viewModel);
    }
    if (withUpdates) table->endUpdates();
}

void FormViewController::reloadLoaderForCells(const Positions& positions) {
    refreshCells(
        positions, UpdatesIn::regular, OtherCells::reload, &SectionColumnViewCell::reloadLoader,
        [](UIKit::UITableViewCell& cell, const FieldViewModel* viewModel) {
            // Field cells differ in what they support; one without this protocol is left as it is.
            // The other refreshes test their cells in the same way.
            auto* loader = dynamic_cast<LoaderProtocol*>(&cell);
            if (!loader) return;
            if ((*viewModel)->fieldBase.isLoading)
                loader->showLoader();
            else
                loader->hideLoader();
        },
        true);
}

void FormViewController::reloadLocationInfoForCells(const Positions& positions) {
    // Updates are opened in compact mode as well, unlike in the other refreshes here, so the rows
    // are measured again after the location text changes.
    refreshCells(
        positions, UpdatesIn::both, OtherCells::reload, &SectionColumnViewCell::reloadLocationInfo,
        [](UIKit::UITableViewCell& cell, const FieldViewModel* viewModel) {
            // Both sides must fit: the field has to be a composite one and its cell able to show a
            // location, or the row is left alone.
            const auto* composite = viewModel->as<CompositeFieldViewProtocol>();
            auto* location = dynamic_cast<LocationInfoProtocol*>(&cell);
            if (composite && location) location->reloadLocationInfo(composite);
        },
        true);
}

void FormViewController::reloadHighLightForCells(const Positions& positions) {
    refreshCells(
        positions, UpdatesIn::regular, OtherCells::reload, &SectionColumnViewCell::reloadHighlight,
        [](UIKit::UITableViewCell& cell, const FieldViewModel* viewModel) {
            if (auto* highlight = dynamic_cast<HighLightProtocol*>(&cell))
                highlight->highLight((*viewModel)->fieldBase.isHighLighted);
        },
        true);
}

void FormViewController::reloadKeyboardAccessoryContentsForCells(const Positions& positions) {
    // The row step does not use the view model, so none is looked up, and a position is not
    // checked against the section's fields first.
    refreshCells(
        positions, UpdatesIn::regular, OtherCells::reload,
        &SectionColumnViewCell::reloadKeyboardAccessoryContents,
        [](UIKit::UITableViewCell& cell, const FieldViewModel*) {
            if (auto* accessory = dynamic_cast<KeyboardAccessoryProtocol*>(&cell))
                accessory->updateKeyboardAccessory();
        },
        false);
}

namespace {

// The form's row an open popover points at, if it points into the form.
std::shared_ptr<UIKit::UIView> popoverSourceIn(const UIKit::UIViewController& screen,
                                               const UIKit::UIView& table) {
    auto presented = screen.presentedViewController();
    auto popover = presented ? std::dynamic_pointer_cast<UIKit::UIPopoverPresentationController>(
                                   presented->presentationController())
                             : nullptr;
    // Adapted to a full screen it has no arrow to keep.
    if (!popover || popover->presentationStyle() != UIKit::UIModalPresentationStyle::popover) return nullptr;
    auto source = popover->sourceView();
    // A source outside the table does not move with its rows, so it is treated like having no
    // popover at all.
    return source && source->isDescendant(&table) ? source : nullptr;
}

}  // namespace

// A page measured once its row shows grows the row from its estimate: under
// an open popover the rows above give way upward, so the field it points at
// stays where the arrow is.
void FormViewController::reloadWebViewHeightForCells(const Positions& positions) {
    // Measures where the popover's source sits on screen before and after the refresh, then
    // scrolls by the difference. Without such a source only the refresh itself takes place.
    const auto& table = tableView();
    const auto source = popoverSourceIn(*this, *table);
    // Reads the source without a check, so it may be called only where the source is known to
    // exist; the value in before is set under just that condition.
    const auto topOf = [&] { return source->convert(source->bounds(), table.get()).minY(); };
    std::optional<UIKit::CGFloat> before;
    if (source) {
        // Finishes pending layout first; otherwise movement that was already due would be counted
        // as caused by the refresh.
        table->layoutIfNeeded();
        // The distance from the visible top: a source at 900 in the content with the table
        // scrolled to 600 gives 300.
        before = topOf() - table->contentOffset().y;
    }
    refreshCells(positions, UpdatesIn::regular, OtherCells::leave,
                 &SectionColumnViewCell::reloadWebViewHeight, nullptr, false);
    // The refresh may have taken the source out of the table, and then there is no position left
    // to hold.
    if (!before || !source->isDescendant(table.get())) return;
    table->layoutIfNeeded();
    // If the source is now at 980 with the offset still 600, it has moved 380 - 300 = 80. An
    // offset of 680 puts it back at 300.
    const UIKit::CGFloat moved = topOf() - table->contentOffset().y - *before;
    if (moved == 0) return;
    const UIKit::CGFloat lowest = -table->adjustedContentInset().top;
    // The limits of ordinary scrolling. Content of 400 in a table of 800, with insets of 20 above
    // and 30 below, gives -370, which is raised to the lower limit of -20; without that the clamp
    // would get a range turned upside down, which is undefined.
    const UIKit::CGFloat highest =
        std::max(lowest, table->contentSize().height + table->adjustedContentInset().bottom -
                             table->bounds().height());
    auto offset = table->contentOffset();
    // Near an end of the content only part of the move fits: from 600 with a highest offset of
    // 650, 50 of the 80 are made up and the source ends 30 lower.
    offset.y = std::clamp(offset.y + moved, lowest, highest);
    table->setContentOffset(offset, false);
}

void FormViewController::reloadProgressForCells(const Positions& positions) {
    // No update is opened in either mode, so a progress change does not make the table measure its
    // rows again.
    refreshCells(
        positions, UpdatesIn::never, OtherCells::reload, &SectionColumnViewCell::reloadProgress,
        [](UIKit::UITableViewCell& cell, const FieldViewModel* viewModel) {
            const auto* media = viewModel->as<MediaFieldViewModelProtocol>();
            auto* progress = dynamic_cast<MediaProgressProtocol*>(&cell);
            if (media && progress) progress->setProgress(media->progress);
        },
        true);
}

void FormViewController::reloadValuesForCells(const Positions& positions) {
    auto owner = m_presenter;
    refreshCells(
        positions, UpdatesIn::regular, OtherCells::reload, &SectionColumnViewCell::reloadValues,
        [owner](UIKit::UITableViewCell& cell, const FieldViewModel* viewModel) {
            // The cell takes its whole field again through the same call that fills a notes cell,
            // but stays in place, where a row reload could replace it.
            if (auto* reloadable = dynamic_cast<ReloadProtocol*>(&cell))
                reloadable->reload(*viewModel, owner->layoutType(), MaskType::none);
        },
        true);
}

}  // namespace plexora
