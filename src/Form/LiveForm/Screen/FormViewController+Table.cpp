// The form table's data source and delegate: one row per shown field in
// compact mode, one section cell per form section in regular mode (the
// sub-form cell itself for a section holding a sub-form alone), with the
// heights, headers and the column layout's section gaps.

#include "Form/LiveForm/Screen/FormViewController.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/LiveForm/Column/ColumnView.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/DataSource/UITableView+BatchUpdates.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/FormProtocols.h"
#include "Form/LiveForm/HeaderFooterViews/SectionHeaderView.h"

#include "Base/RememberedCast.h"
#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plexora {

using Foundation::IndexPath;

namespace {

// The row that collapses to nothing while its section keeps the row.
constexpr UIKit::CGFloat kLeastHeight = std::numeric_limits<UIKit::CGFloat>::denorm_min();

// A section's footer shows in the regular mode only, where the section allows one.
bool showsSectionFooter(const std::shared_ptr<FormPresenterProtocol>& presenter, long sectionIndex) {
    auto owner = presenter ? presenter->dataSource()->delegate() : nullptr;
    return owner && owner->viewMode() == FormViewMode::regular &&
           presenter->dataSource()->canFooterBeShown(int(sectionIndex));
}

std::shared_ptr<UIKit::UITableViewCell> plainCell() {
    return std::make_shared<UIKit::UITableViewCell>(UIKit::UITableViewCellStyle::default_, "cell");
}

}  // namespace

const std::vector<SectionFieldViewModel>* FormViewController::sections() const {
    if (!m_presenter) return nullptr;
    return &m_presenter->dataSource()->filteredViewModelLibrary().sections;
}

const SectionFieldViewModel* FormViewController::section(long index) const {
    const auto* list = sections();
    if (!list || index < 0 || std::size_t(index) >= list->size()) return nullptr;
    return &(*list)[std::size_t(index)];
}

// --- Visible rows ------------------------------------------------------------------------------

std::vector<IndexPath> FormViewController::indexPathsForVisibleRows() {
    const auto& table = tableView();
    if (viewMode() == FormViewMode::compact) return table->indexPathsForVisibleRows();
    std::vector<IndexPath> all;
    for (long s = 0; s < table->numberOfSections(); ++s)
        for (long r = 0; r < table->numberOfRows(s); ++r) all.push_back(IndexPath(r, s));
    return all;
}

std::vector<std::shared_ptr<UIKit::UITableViewCell>> FormViewController::visibleCells() {
    if (viewMode() == FormViewMode::compact) return tableView()->visibleCells();
    std::vector<std::shared_ptr<UIKit::UITableViewCell>> cells;
    for (const auto& [linkName, cell] : m_staticCells) cells.push_back(cell);
    return cells;
}

std::shared_ptr<UIKit::UITableViewCell> FormViewController::cellForRow(const IndexPath& indexPath) {
    if (viewMode() == FormViewMode::compact) return tableView()->cellForRow(indexPath);
    // The index past the library's sections is answered with none.
    const auto* shown = section(indexPath.section);
    if (!shown) return nullptr;
    auto found = m_staticCells.find(shown->fieldBase.linkName);
    return found == m_staticCells.end() ? nullptr : found->second;
}

// --- Data source ---------------------------------------------------------------------------------

long FormViewController::numberOfSections(UIKit::UITableView&) {
    const auto* list = sections();
    return list ? long(list->size()) : 1;
}

long FormViewController::numberOfRows(UIKit::UITableView&, long sectionIndex) {
    if (viewMode() == FormViewMode::regular) return 1;
    const auto* shown = section(sectionIndex);
    return shown ? long(shown->fieldsInSection.size()) : 0;
}

std::shared_ptr<UIKit::UITableViewCell> FormViewController::cellForRow(UIKit::UITableView& table,
                                                                       const IndexPath& indexPath) {
    if (!m_presenter) return plainCell();
    const auto* shown = section(indexPath.section);
    if (viewMode() == FormViewMode::regular && shown && !shown->hasOnlySubForm) {
        const SectionFieldViewModel S = *shown;
        std::shared_ptr<UIKit::UITableViewCell> cell;
        bool isNew = false;
        if (auto kept = m_staticCells.find(S.fieldBase.linkName); kept != m_staticCells.end()) {
            cell = kept->second;
        } else {
            const auto& base = m_presenter->dataSource()->baseViewModel().sections;
            auto match = std::find_if(base.begin(), base.end(), [&](const SectionFieldViewModel& candidate) {
                return candidate.fieldBase.linkName == S.fieldBase.linkName;
            });
            const std::string identifier =
                SectionColumnViewCellHelper::nonReuseIdentifier(match != base.end() ? *match : S);
            cell = table.dequeueReusableCell(identifier);
            isNew = true;
            // Its columns are built in the row's place: its width, and the
            // height the table holds for it until they are measured.
            if (cell) {
                const UIKit::CGFloat height = table.rectForRow(indexPath).height();
                cell->setFrame(UIKit::CGRect(0, 0, table.bounds().width(),
                                             height > 0 ? height : cell->frame().height()));
            }
        }
        if (!cell) return plainCell();
        if (auto columns = std::dynamic_pointer_cast<SectionColumnViewCell>(cell)) {
            const auto attribute = view()->semanticContentAttribute();
            columns->setSemanticContentAttribute(attribute);
            columns->contentView().setSemanticContentAttribute(attribute);
            auto self = sharedAs<FormViewController>();
            columns->reload(m_presenter, std::static_pointer_cast<DequeueManagerProtocol>(self), S,
                            std::static_pointer_cast<SectionColumnViewDelegate>(self), isNew);
        }
        m_staticCells[S.fieldBase.linkName] = cell;
        return cell;
    }
    const FieldViewModel viewModel = m_presenter->dataSource()->cellForRowAtIndexPath(indexPath);
    if (!viewModel) return plainCell();
    std::shared_ptr<UIKit::UITableViewCell> cell = heldWebViewCell(viewModel);
    const std::string identifier = viewModel->reusableIdentifier(viewMode());
    if (!cell) cell = table.dequeueReusableCell(identifier);
    // A phone registers a field's classes when its row is first shown.
    if (!cell && !isPadIdiom()) {
        registerFieldCells(viewModel);
        cell = table.dequeueReusableCell(identifier);
    }
    // An identifier nobody registered shows a plain cell instead of stopping.
    if (!cell) return plainCell();
    if (auto* model = Base::rememberedCast<DefaultModelProtocol>(cell.get()))
        model->setDelegate(m_presenter->fieldEditor());
    if (auto* reloadable = Base::rememberedCast<ReloadProtocol>(cell.get()))
        reloadable->reload(viewModel, m_presenter->layoutType(), MaskType::none);
    if (viewModel->fieldType() == RIRavaRodidirov::FieldType::subForm &&
        viewModel->reusableIdentifier(viewMode()) == viewModel->modernReusableIdentifier() && shown) {
        m_staticCells[shown->fieldBase.linkName] = cell;
    }
    return cell;
}

// --- Heights ----------------------------------------------------------------------------------------

UIKit::CGFloat FormViewController::columnsHeight(SectionColumnViewCell& cell) {
    UIKit::CGFloat tallest = 1.0;
    for (const auto& column : cell.columnViews()) tallest = std::max(tallest, column->fittedHeight());
    return tallest;
}

UIKit::CGFloat FormViewController::heightForRow(UIKit::UITableView& table, const IndexPath& indexPath) {
    if (viewMode() == FormViewMode::compact) {
        if (!m_presenter) return UIKit::UITableView::automaticDimension;
        return m_presenter->dataSource()->heightForRowAtIndexPath(indexPath);
    }
    if (const auto* shown = section(indexPath.section);
        m_presenter && shown && shown->fieldsInSection.empty())
        return kLeastHeight;
    // Off screen the section's kept cell still holds its columns: measured
    // there, a section scrolled away keeps its height through an update
    // instead of falling back to its estimate and moving every row below.
    auto columns = std::dynamic_pointer_cast<SectionColumnViewCell>(table.cellForRow(indexPath));
    if (!columns) columns = std::dynamic_pointer_cast<SectionColumnViewCell>(cellForRow(indexPath));
    if (!columns) return UIKit::UITableView::automaticDimension;
    return fitColumns(*columns, table.bounds().width());
}

UIKit::CGFloat FormViewController::fitColumns(SectionColumnViewCell& cell, UIKit::CGFloat rowWidth) {
    for (const auto& column : cell.columnViews()) column->applyHeightRule();
    // Laid out in the row's former height, a column grown past it would
    // hang over the row's bottom until the table hands the row its new
    // height; a row taller than its columns only leaves room below them.
    const UIKit::CGRect frame = cell.frame();
    const UIKit::CGFloat height = std::max(frame.height(), columnsHeight(cell));
    if (frame.width() != rowWidth || frame.height() != height)
        cell.setFrame(UIKit::CGRect(frame.minX(), frame.minY(), rowWidth, height));
    cell.columnContentView()->layoutIfNeeded();
    return columnsHeight(cell);
}

UIKit::CGFloat FormViewController::estimatedHeightForRow(UIKit::UITableView&, const IndexPath& indexPath) {
    if (!m_presenter) return 44.0;
    // The presenter's view is this screen.
    return m_presenter->dataSource()->estimatedHeightForRowAtIndexPath(indexPath, viewMode());
}

std::shared_ptr<UIKit::UIView> FormViewController::viewForHeader(UIKit::UITableView& table,
                                                                 long sectionIndex) {
    const auto* shown = section(sectionIndex);
    if (!m_presenter || !shown || !shown->isFieldEnabled) return nullptr;
    auto header = table.dequeueReusableHeaderFooterView(shown->fieldBase.reusableIdentifier);
    if (!header) return nullptr;
    if (auto sectionHeader = std::dynamic_pointer_cast<SectionHeaderView>(header)) {
        sectionHeader->setViewDelegate(
            std::static_pointer_cast<FormViewDelegate>(sharedAs<FormViewController>()));
        sectionHeader->reload(*shown, viewMode(), view());
    }
    return header;
}

UIKit::CGFloat FormViewController::heightForHeader(UIKit::UITableView&, long sectionIndex) {
    const auto* shown = section(sectionIndex);
    if (!m_presenter || !shown) return kLeastHeight;
    return shown->isFieldEnabled ? UIKit::UITableView::automaticDimension : kLeastHeight;
}

UIKit::CGFloat FormViewController::estimatedHeightForHeader(UIKit::UITableView& table, long sectionIndex) {
    if (!m_presenter) return 1.0;
    if (const auto* shown = section(sectionIndex)) {
        auto found = m_shownHeaders.find(shown->fieldBase.linkName);
        if (found != m_shownHeaders.end() && found->second.width == table.bounds().width())
            return found->second.height;
    }
    return m_presenter->dataSource()->estimatedHeightForHeader(int(sectionIndex), viewMode());
}

void FormViewController::willDisplayHeaderView(UIKit::UITableView& table, UIKit::UIView& header,
                                               long sectionIndex) {
    const auto* shown = section(sectionIndex);
    if (!shown || header.frame().height() <= 0) return;
    m_shownHeaders[shown->fieldBase.linkName] = {table.bounds().width(), header.frame().height()};
}

std::shared_ptr<UIKit::UIView> FormViewController::viewForFooter(UIKit::UITableView&, long sectionIndex) {
    if (viewMode() != FormViewMode::regular || !m_presenter ||
        !m_presenter->canFooterBeShown(int(sectionIndex)))
        return nullptr;
    auto gap = UIKit::UIView::make(UIKit::CGRect{0, 0, view()->frame().width(), 25});
    gap->setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleWidth);
    return gap;
}

UIKit::CGFloat FormViewController::heightForFooter(UIKit::UITableView&, long sectionIndex) {
    return showsSectionFooter(m_presenter, sectionIndex) ? 25.0 : kLeastHeight;
}

UIKit::CGFloat FormViewController::estimatedHeightForFooter(UIKit::UITableView&, long sectionIndex) {
    return showsSectionFooter(m_presenter, sectionIndex) ? 25.0 : 1.0;
}

void FormViewController::willDisplayCell(UIKit::UITableView& table, UIKit::UITableViewCell& cell,
                                         const IndexPath& indexPath) {
    if (const auto* shown = section(indexPath.section);
        m_presenter && shown && shown->fieldsInSection.empty())
        return;
    auto* columns = dynamic_cast<SectionColumnViewCell*>(&cell);
    if (!columns) return;
    if (columnsHeight(*columns) == cell.frame().height()) return;
    // Ask the table for the row heights again once this display pass is over.
    std::weak_ptr<UIKit::UIView> weakTable = table.sharedView();
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback<UIKit::UITableView>(weakTable, [](UIKit::UITableView& again) {
            batchUpdates(
                again, [] {}, nullptr, false);
        }));
}

}  // namespace plexora
