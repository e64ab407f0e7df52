#include "Form/LiveForm/Column/ColumnView.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/TextInputProtocol.h"
#include "Form/LiveForm/Column/DequeueManager.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/FormProtocols.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"

#include <algorithm>
#include <cmath>

namespace plexora {

using Foundation::IndexPath;
using UIKit::NSLayoutConstraint;

namespace {

bool hasLinkName(const FieldViewModels& list, const std::string& linkName) {
    return std::any_of(list.begin(), list.end(),
                       [&](const FieldViewModel& v) { return v->linkName() == linkName; });
}

}  // namespace

// --- Helper ----------------------------------------------------------------------------

ColumnViewHelper::IndexPaths ColumnViewHelper::deleteIndexPaths(
    const FieldViewModels& existing, const FieldViewModels& incoming,
    const std::vector<RIRavaRodidirov::FieldAccessPath>&) {
    IndexPaths out;
    for (std::size_t i = 0; i < existing.size(); ++i)
        if (!hasLinkName(incoming, existing[i]->linkName())) out.push_back(IndexPath(long(i), 0));
    return out;
}

ColumnViewHelper::IndexPaths ColumnViewHelper::insertIndexPaths(
    const FieldViewModels& existing, const FieldViewModels& incoming,
    const std::vector<RIRavaRodidirov::FieldAccessPath>&) {
    IndexPaths out;
    for (std::size_t i = 0; i < incoming.size(); ++i)
        if (!hasLinkName(existing, incoming[i]->linkName())) out.push_back(IndexPath(long(i), 0));
    return out;
}

ColumnViewHelper::IndexPaths ColumnViewHelper::reloadIndexPaths(
    const FieldViewModels& existing,
    const std::vector<RIRavaRodidirov::FieldAccessPath>& reloadFieldAccessPaths) {
    IndexPaths out;
    for (std::size_t i = 0; i < existing.size(); ++i) {
        const bool named =
            std::any_of(reloadFieldAccessPaths.begin(), reloadFieldAccessPaths.end(),
                        [&](const auto& path) { return path.fieldLinkName() == existing[i]->linkName(); });
        if (named) out.push_back(IndexPath(long(i), 0));
    }
    return out;
}

// --- The column ----------------------------------------------------------------------

std::shared_ptr<ColumnView> ColumnView::make(UIKit::CGRect frame) {
    auto column = UIKit::UIView::make<ColumnView>(frame);
    column->configure();
    return column;
}

ColumnView::ColumnView(UIKit::CGRect frame) : UIKit::UIView(frame) {}
ColumnView::~ColumnView() = default;

const std::shared_ptr<UIKit::UITableView>& ColumnView::tableView() {
    if (!m_tableView) {
        m_tableView =
            UIKit::UIView::make<UIKit::UITableView>(UIKit::CGRect{}, UIKit::UITableViewStyle::plain);
        m_tableView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_tableView->setKeyboardDismissMode(UIKit::UIScrollViewKeyboardDismissMode::interactive);
        m_tableView->setSeparatorStyle(UIKit::UITableViewCellSeparatorStyle::none);
        m_tableView->setShowsVerticalScrollIndicator(false);
        auto self = sharedAs<ColumnView>();
        m_tableView->setDataSource(std::static_pointer_cast<UIKit::UITableViewDataSource>(self));
        m_tableView->setDelegate(std::static_pointer_cast<UIKit::UITableViewDelegate>(self));
        m_tableView->setClipsToBounds(true);
        m_tableView->layer().setCornerRadius(5);
        m_tableView->layer().setBorderWidth(0.5);
        m_tableView->layer().setBorderColor(FormColorConstants::separatorColor());
        m_tableView->setScrollEnabled(false);
    }
    return m_tableView;
}

const std::shared_ptr<NSLayoutConstraint>& ColumnView::heightConstraint() {
    if (!m_heightConstraint) m_heightConstraint = heightAnchor().constraintEqualToConstant(44);
    return m_heightConstraint;
}

const std::shared_ptr<NSLayoutConstraint>& ColumnView::semiWidthConstraint() {
    if (!m_semiWidthConstraint) m_semiWidthConstraint = widthAnchor().constraintEqualToConstant(467);
    return m_semiWidthConstraint;
}

const std::shared_ptr<NSLayoutConstraint>& ColumnView::tableViewTrailingConstraint() {
    if (!m_tableViewTrailingConstraint)
        m_tableViewTrailingConstraint =
            tableView()->trailingAnchor().constraintEqualTo(trailingAnchor(), -10);
    return m_tableViewTrailingConstraint;
}

void ColumnView::configure() {
    const auto& table = tableView();
    addSubview(table);
    activateConstraints(
        {{table->leadingAnchor().constraintEqualTo(leadingAnchor(), 10), tableViewTrailingConstraint()},
         verticalEdgesEqual(*table, *this),
         {heightConstraint(), semiWidthConstraint()}});
}

UIKit::UISemanticContentAttribute ColumnView::sourceAttribute() const {
    auto owner = m_presenter.lock();
    auto source = owner ? owner->sourceView() : nullptr;
    return source ? source->semanticContentAttribute() : semanticContentAttribute();
}

UIKit::CGFloat ColumnView::fittedHeight() {
    const auto& table = tableView();
    return table->contentSize().height + std::abs(table->contentInset().top) +
           std::abs(table->contentInset().bottom);
}

void ColumnView::applyHeightRule() {
    heightConstraint()->setConstant(fittedHeight());
}

void ColumnView::reload(std::weak_ptr<FormPresenterProtocol> presenter,
                        std::weak_ptr<DequeueManagerProtocol> dequeueManager, FieldViewModels viewModels) {
    m_presenter = std::move(presenter);
    m_viewModels = std::move(viewModels);
    m_dequeueManager = std::move(dequeueManager);
    tableView()->setSemanticContentAttribute(sourceAttribute());
    tableView()->reloadData();
    layoutIfNeeded();
    applyHeightRule();
}

std::vector<IndexPath> ColumnView::indexPathsAfterReplacingViewModels(
    const std::vector<ViewModelColumnPosition>& positions, const FieldViewModels& viewModels) {
    std::vector<IndexPath> replaced;
    for (const auto& path : columnIndexPaths(positions)) {
        if (path.row < 0 || std::size_t(path.row) >= viewModels.size()) continue;
        const FieldViewModel& incoming = viewModels[std::size_t(path.row)];
        for (std::size_t j = 0; j < m_viewModels.size(); ++j) {
            if (m_viewModels[j]->linkName() != incoming->linkName()) continue;
            m_viewModels[j] = incoming;
            replaced.push_back(IndexPath(long(j), path.section));
        }
    }
    return replaced;
}

bool ColumnView::doesLinkNamesMatch(const FieldViewModels& newViewModel) const {
    if (newViewModel.size() != m_viewModels.size()) return false;
    for (std::size_t i = 0; i < newViewModel.size(); ++i)
        if (newViewModel[i]->linkName() != m_viewModels[i]->linkName()) return false;
    return true;
}

void ColumnView::reload(const std::vector<ViewModelColumnPosition>& fieldPositions,
                        const FieldViewModels& viewModels, bool animated) {
    if (doesLinkNamesMatch(viewModels)) {
        m_viewModels = viewModels;
        const auto& table = tableView();
        table->beginUpdates();
        table->reloadRows(columnIndexPaths(fieldPositions), animated
                                                                ? UIKit::UITableViewRowAnimation::automatic
                                                                : UIKit::UITableViewRowAnimation::none);
        table->endUpdates();
        applyHeightRule();
        return;
    }
    FieldAccessPathCollection collection;
    for (const auto& path : columnIndexPaths(fieldPositions)) {
        if (path.row < 0 || std::size_t(path.row) >= viewModels.size()) continue;
        collection.reloadFieldAccessPaths.push_back(
            RIRavaRodidirov::FieldAccessPath::field(viewModels[std::size_t(path.row)]->linkName()));
    }
    update(viewModels, collection);
    applyHeightRule();
}

void ColumnView::reloadValues(const std::vector<ViewModelColumnPosition>& fieldPositions,
                              const FieldViewModels& viewModels) {
    const auto& table = tableView();
    table->beginUpdates();
    for (const auto& path : indexPathsAfterReplacingViewModels(fieldPositions, viewModels)) {
        auto owner = m_presenter.lock();
        if (std::size_t(path.row) >= m_viewModels.size() || !owner) continue;
        auto cell = table->cellForRow(path);
        auto* reloadable = dynamic_cast<ReloadProtocol*>(cell.get());
        if (!reloadable) continue;
        reloadable->reload(m_viewModels[std::size_t(path.row)], owner->layoutType(), MaskType::notNeeded);
    }
    table->endUpdates();
    applyHeightRule();
}

void ColumnView::reloadWebViewHeight(const std::vector<ViewModelColumnPosition>& fieldPositions,
                                     const FieldViewModels& viewModels) {
    indexPathsAfterReplacingViewModels(fieldPositions, viewModels);
    tableView()->beginUpdates();
    tableView()->endUpdates();
    applyHeightRule();
}

void ColumnView::update(const FieldViewModels& viewModels,
                        const FieldAccessPathCollection& fieldAccessPathCollection) {
    const auto deletes = ColumnViewHelper::deleteIndexPaths(m_viewModels, viewModels, {});
    const auto inserts = ColumnViewHelper::insertIndexPaths(m_viewModels, viewModels, {});
    const auto reloads =
        ColumnViewHelper::reloadIndexPaths(m_viewModels, fieldAccessPathCollection.reloadFieldAccessPaths);
    m_viewModels = viewModels;
    if (deletes.empty() && inserts.empty() && reloads.empty()) return;
    const auto& table = tableView();
    TextInputProtocol* editing = nullptr;
    for (const auto& cell : table->visibleCells()) {
        auto* input = dynamic_cast<TextInputProtocol*>(cell.get());
        if (input && input->isEditingText()) editing = input;
    }
    if (editing) editing->setShouldUpdateViewModel(false);
    table->performBatchUpdates([&] {
        if (!reloads.empty()) table->reloadRows(reloads, UIKit::UITableViewRowAnimation::automatic);
        if (!deletes.empty()) table->deleteRows(deletes, UIKit::UITableViewRowAnimation::top);
        if (!inserts.empty()) table->insertRows(inserts, UIKit::UITableViewRowAnimation::top);
    });
    if (editing) editing->setShouldUpdateViewModel(true);
}

std::string ColumnView::reusableIdentifier(const FieldViewModel& viewModel) {
    // A sub-form in a column is the plain sub-form cell; only a section made
    // of a sub-form alone shows the modern one, in the form table itself.
    if (viewModel->fieldType() == RIRavaRodidirov::FieldType::subForm)
        return viewModel->fieldBase.reusableIdentifier;
    return viewModel->reusableIdentifier(FormViewMode::regular);
}

long ColumnView::numberOfRows(UIKit::UITableView&, long) {
    return long(m_viewModels.size());
}

std::shared_ptr<UIKit::UITableViewCell> ColumnView::cellForRow(UIKit::UITableView&,
                                                               const IndexPath& indexPath) {
    const FieldViewModel& viewModel = m_viewModels[std::size_t(indexPath.row)];
    auto pool = m_dequeueManager.lock();
    std::shared_ptr<UIKit::UITableViewCell> cell =
        pool ? pool->dequeueManager().dequeueReusableCell(reusableIdentifier(viewModel)) : nullptr;
    if (!cell) return std::make_shared<UIKit::UITableViewCell>(UIKit::UITableViewCellStyle::default_, "cell");
    cell->setSemanticContentAttribute(sourceAttribute());
    cell->contentView().setSemanticContentAttribute(sourceAttribute());
    auto owner = m_presenter.lock();
    if (auto* model = dynamic_cast<DefaultModelProtocol*>(cell.get())) {
        model->setDelegate(owner ? std::weak_ptr<FormCellDelegate>(owner->fieldEditor())
                                 : std::weak_ptr<FormCellDelegate>());
    }
    if (auto* reloadable = dynamic_cast<ReloadProtocol*>(cell.get()); reloadable && owner) {
        FieldViewModel refined = owner->refinedViewModel(viewModel);
        reloadable->reload(refined ? refined : viewModel, owner->layoutType(), MaskType::notNeeded);
    }
    return cell;
}

UIKit::CGFloat ColumnView::heightForRow(UIKit::UITableView&, const IndexPath& indexPath) {
    return m_viewModels[std::size_t(indexPath.row)]->height();
}

UIKit::CGFloat ColumnView::estimatedHeightForRow(UIKit::UITableView&, const IndexPath& indexPath) {
    return m_viewModels[std::size_t(indexPath.row)]->estimatedHeight(FormViewMode::regular);
}

void ColumnView::layoutSubviews() {
    UIKit::UIView::layoutSubviews();
    applyHeightRule();
}

void ColumnView::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UIKit::UIView::traitCollectionDidChange(previous);
    tableView()->layer().setBorderColor(FormColorConstants::separatorColor());
}

std::string ColumnView::className() const {
    return "ColumnView";
}

}  // namespace plexora
