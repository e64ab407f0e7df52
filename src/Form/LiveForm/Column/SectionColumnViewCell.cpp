/*
 * Shows one form section as columns side by side in a horizontal strip that scrolls when they do
 * not fit. The number of columns is read from the reuse identifier at construction and stays
 * fixed, while the section model arrives later through reload(). A model change is stored first,
 * then passed to the columns concerned, and then the size is settled: widths where needed, then
 * column heights, then the cell's own frame. Narrow changes such as loaders or highlights share
 * refresh(), which touches the cells on screen. A column number indexes both the model's lists and
 * the column views.
 */
#include "Form/LiveForm/Column/SectionColumnViewCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellRefreshProtocols.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/Cells/DisabledProtocol.h"
#include "Form/LiveForm/Column/ColumnView.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"

#include <algorithm>
#include <charconv>

namespace plexora {

using UIKit::NSLayoutConstraint;

SectionColumnViewDelegate::~SectionColumnViewDelegate() = default;

namespace {
// The least width of a column that shares the strip; columns that would come out narrower keep
// this width and the strip scrolls.
constexpr UIKit::CGFloat kMinimumColumnWidth = 467;
// Both side insets of the strip together; must stay equal to the left and right values that
// configure() sets, 40 + 40.
constexpr UIKit::CGFloat kStripInsets = 80;
}  // namespace

// --- Helper ------------------------------------------------------------------------

std::string SectionColumnViewCellHelper::nonReuseIdentifier(const SectionFieldViewModel& section) {
    // The column count must stay the last part, because count() reads it back from behind the
    // final underscore. A link name may hold underscores itself: "section_a_b_3" still gives 3.
    return section.fieldBase.reusableIdentifier + "_" + section.fieldBase.linkName + "_" +
           std::to_string(section.numberOfColumns);
}

// Reads the column count from the identifier's tail: "x_y_2" gives 2, and "3" without an
// underscore gives 3. A missing identifier, an empty tail, trailing characters as in "2a", or a
// number too large for int gives 1. Zero and negative numbers are returned as parsed, and
// configure() then adds no columns.
int SectionColumnViewCellHelper::count(const std::optional<std::string>& reuseIdentifier) {
    if (!reuseIdentifier) return 1;
    const auto split = reuseIdentifier->rfind('_');
    const std::string last =
        split == std::string::npos ? *reuseIdentifier : reuseIdentifier->substr(split + 1);
    if (last.empty()) return 1;
    int value = 0;
    const char* end = last.data() + last.size();
    auto [stop, error] = std::from_chars(last.data(), end, value);
    if (error != std::errc() || stop != end) return 1;
    return value;
}

// --- The cell ------------------------------------------------------------------------

SectionColumnViewCell::SectionColumnViewCell(UIKit::UITableViewCellStyle style,
                                             const std::string& reuseIdentifier)
    : UIKit::UITableViewCell(style, reuseIdentifier),
      m_sectionViewModel(SectionFieldViewModel::generateLinkName(), {}) {
    // The base class already holds the reuse identifier here, which configure() needs for the
    // column count.
    configure();
}

SectionColumnViewCell::~SectionColumnViewCell() = default;

const std::shared_ptr<UIKit::UIScrollView>& SectionColumnViewCell::scrollView() {
    if (!m_scrollView) {
        m_scrollView = UIKit::UIView::make<UIKit::UIScrollView>();
        m_scrollView->setShowsHorizontalScrollIndicator(false);
        m_scrollView->setShowsVerticalScrollIndicator(false);
        m_scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_scrollView;
}

const std::shared_ptr<UIKit::UIView>& SectionColumnViewCell::columnContentView() {
    if (!m_columnContentView) {
        m_columnContentView = UIKit::UIView::make(UIKit::CGRect{});
        m_columnContentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_columnContentView;
}

// Columns come in subview order, which is the order configure() adds them, so a position in this
// list is the column number. Inserting or reordering column views would shift the numbers that
// positions and groups refer to.
std::vector<std::shared_ptr<ColumnView>> SectionColumnViewCell::columnViews() const {
    std::vector<std::shared_ptr<ColumnView>> columns;
    if (!m_columnContentView) return columns;
    for (const auto& subview : m_columnContentView->subviews())
        if (auto column = std::dynamic_pointer_cast<ColumnView>(subview))
            columns.push_back(std::move(column));
    return columns;
}

std::shared_ptr<ColumnView> SectionColumnViewCell::columnView(int column) const {
    auto columns = columnViews();
    // The sign is checked before the cast; a negative number would otherwise turn into a huge
    // index.
    if (column < 0 || std::size_t(column) >= columns.size()) return nullptr;
    return columns[std::size_t(column)];
}

// Returns a copy, and an empty list for a column the model does not have, so callers need no range
// check of their own.
FieldViewModels SectionColumnViewCell::columnModels(int column) const {
    if (column < 0 || std::size_t(column) >= m_sectionViewModel.columns.size()) return {};
    return m_sectionViewModel.columns[std::size_t(column)];
}

// Builds the fixed view tree: the strip fills the cell, the content view fills the strip, and the
// columns are chained from leading to trailing edge. The content is as high as the strip, so
// scrolling is horizontal only. Column widths are left open here and are set by reloadWidths().
void SectionColumnViewCell::configure() {
    setBackgroundColor(UIKit::UIColor());
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    const int columnCount = SectionColumnViewCellHelper::count(reuseIdentifier());
    const auto& strip = scrollView();
    const auto& content = columnContentView();
    strip->setContentInset({0, 40, 0, 40});
    auto& cellContent = contentView();
    cellContent.addSubview(strip);
    strip->addSubview(content);
    activateConstraints({edgesEqual(*strip, cellContent),
                         edgesEqual(*content, *strip),
                         {content->heightAnchor().constraintEqualTo(strip->heightAnchor())}});
    std::shared_ptr<ColumnView> previous;
    for (int i = 0; i < columnCount; ++i) {
        auto column = ColumnView::make();
        column->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Measured against the cell's content view, not the scrolling content, whose width itself
        // follows from the columns. The constraint is only stored here; reloadWidths() activates
        // it when a single column has fields.
        column->setFullWidthConstraint(
            column->widthAnchor().constraintEqualTo(cellContent.widthAnchor(), 1, -kStripInsets));
        content->addSubview(column);
        // With one column, this and the next condition both hold, so that column is pinned at both
        // ends of the content.
        if (i == 0) column->leadingAnchor().constraintEqualTo(content->leadingAnchor())->setActive(true);
        if (i == columnCount - 1)
            column->trailingAnchor().constraintEqualTo(content->trailingAnchor())->setActive(true);
        if (previous) column->leadingAnchor().constraintEqualTo(previous->trailingAnchor())->setActive(true);
        column->topAnchor().constraintEqualTo(content->topAnchor())->setActive(true);
        // Just under required: until the table has measured the row it holds
        // it at an earlier height, which the columns may outgrow meanwhile.
        auto bottom = column->bottomAnchor().constraintLessThanOrEqualTo(content->bottomAnchor());
        bottom->setPriority(UIKit::LayoutPriority::required - 1);
        bottom->setActive(true);
        previous = column;
    }
}

void SectionColumnViewCell::reload(std::weak_ptr<FormPresenterProtocol> presenter,
                                   std::weak_ptr<DequeueManagerProtocol> dequeueManager,
                                   SectionFieldViewModel sectionViewModel,
                                   std::weak_ptr<SectionColumnViewDelegate> delegate,
                                   bool shouldReloadTable) {
    // Stored before anything else, because the column count, the widths and the delegate lookups
    // below read these members.
    m_sectionViewModel = std::move(sectionViewModel);
    m_presenter = std::move(presenter);
    m_dequeueManager = std::move(dequeueManager);
    m_delegate = std::move(delegate);
    if (shouldReloadTable) {
        auto columns = columnViews();
        auto owner = m_delegate.lock();
        auto root = owner ? owner->rootView() : nullptr;
        // The views come from the identifier and the lists from the model, so the two counts can
        // differ; the smaller one keeps both indexes in range.
        const std::size_t pairs = std::min(columns.size(), m_sectionViewModel.columns.size());
        for (std::size_t i = 0; i < pairs; ++i) {
            // The direction is taken from the delegate's root view, or from this cell when there
            // is no delegate or root, and is set before the column loads its rows.
            columns[i]->setSemanticContentAttribute(root ? root->semanticContentAttribute()
                                                         : semanticContentAttribute());
            columns[i]->reload(m_presenter, m_dequeueManager, m_sectionViewModel.columns[i]);
            holdColumns();
        }
    }
    // The completion holds the cell weakly, so it neither keeps it alive nor touches it after it
    // is gone.
    std::weak_ptr<SectionColumnViewCell> weak = weakAs<SectionColumnViewCell>();
    // Without animation the completion runs before this call returns. The scroll offset is set
    // last because it depends on the widths just laid out.
    reloadSize(false, [weak, shouldReloadTable](bool) {
        auto self = weak.lock();
        if (self && shouldReloadTable) self->reloadOffset();
    });
}

int SectionColumnViewCell::nonEmptyColumnCount() const {
    return int(std::count_if(m_sectionViewModel.columns.begin(), m_sectionViewModel.columns.end(),
                             [](const FieldViewModels& column) { return !column.empty(); }));
}

// Shares the root view's width among the columns that have fields. With a root 1180 wide and two
// such columns, each gets (1180 - 80) / 2 = 550. With three, 1100 / 3 is about 367, so each gets
// 467 and their 1401 exceed the 1100 available, which makes the strip scroll. The columns must
// already hold their new lists, since emptiness is read from the column views while the count
// comes from the section model.
void SectionColumnViewCell::reloadWidths(bool animated, Completion completion) {
    const int nonEmpty = nonEmptyColumnCount();
    auto owner = m_delegate.lock();
    auto root = owner ? owner->rootView() : nullptr;
    UIKit::CGFloat width = kMinimumColumnWidth;
    // The test for more than zero also guards the division when no column has fields; the minimum
    // width then stands.
    if (root && nonEmpty > 0)
        width = std::max((root->frame().width() - kStripInsets) / nonEmpty, kMinimumColumnWidth);
    for (const auto& column : columnViews()) {
        // An empty column is hidden and narrowed to 0 but stays a subview: its neighbours are
        // anchored to it, and the column numbers count it.
        const bool empty = column->viewModels().empty();
        column->setHidden(empty);
        column->tableViewTrailingConstraint()->setActive(!empty);
        // A lone column with fields follows the cell's width through its full-width constraint, so
        // it adapts without a new calculation. The empty ones take the fixed width of 0 instead.
        if (nonEmpty == 1) {
            if (const auto& full = column->fullWidthConstraint()) full->setActive(!empty);
            column->semiWidthConstraint()->setConstant(empty ? 0 : width);
            column->semiWidthConstraint()->setActive(empty);
        } else {
            if (const auto& full = column->fullWidthConstraint()) full->setActive(false);
            column->semiWidthConstraint()->setConstant(empty ? 0 : width);
            column->semiWidthConstraint()->setActive(true);
        }
    }
    // The cell must be tall enough before the layout pass below, whether or not that pass is
    // animated.
    holdColumns();
    const auto& content = columnContentView();
    if (!animated) {
        content->layoutIfNeeded();
        // Reported as finished at once, so callers can use the same completion for both paths.
        if (completion) completion(true);
        return;
    }
    // The block holds its own shared pointer to the content view, which keeps that view alive for
    // the animation even if the cell goes away.
    UIKit::UIView::animate(
        0.3, [content] { content->layoutIfNeeded(); }, std::move(completion));
}

// Recomputes column heights for the current widths, since a row's height can change with the width
// it is given. The cell's frame is raised before the layout pass so that the columns are placed in
// a cell that can contain them.
void SectionColumnViewCell::refitAll() {
    for (const auto& column : columnViews()) column->applyHeightRule();
    holdColumns();
    columnContentView()->layoutIfNeeded();
}

void SectionColumnViewCell::holdColumns() {
    // The table gives the row its height only once it has asked the columns
    // for theirs; laid out in a shorter cell meanwhile, a column would hang
    // over the row's bottom. A taller cell only leaves room below them.
    UIKit::CGFloat tallest = 0;
    // Reads the constraints' constants rather than the frames, which may still show the previous
    // layout. With columns of 300 and 420 in a cell 350 high, the cell grows to 420; at 500 it is
    // left alone.
    for (const auto& column : columnViews())
        tallest = std::max(tallest, column->heightConstraint()->constant());
    const UIKit::CGRect shown = frame();
    if (shown.height() < tallest) setFrame(UIKit::CGRect(shown.minX(), shown.minY(), shown.width(), tallest));
}

// Widths come first and heights follow in the completion, so the heights are fitted to widths
// already laid out. When animated, the refit therefore waits until the animation ends. The
// caller's completion runs even if the cell has gone by then.
void SectionColumnViewCell::reloadSize(bool animated, Completion completion) {
    std::weak_ptr<SectionColumnViewCell> weak = weakAs<SectionColumnViewCell>();
    reloadWidths(animated, [weak, completion](bool finished) {
        auto self = weak.lock();
        if (self) self->refitAll();
        if (completion) completion(finished);
    });
}

// Sets the starting scroll position for right-to-left layouts.
void SectionColumnViewCell::reloadOffset() {
    if (!isAppearanceRightToLeft()) return;
    auto owner = m_delegate.lock();
    auto root = owner ? owner->rootView() : nullptr;
    const int nonEmpty = nonEmptyColumnCount();
    if (!root || nonEmpty < 2) return;
    // Columns wider than the minimum share the available width exactly, so there is nothing to
    // scroll. For two columns, a root 1180 wide gives 550 and returns here; a root 1000 wide gives
    // 460 and goes on.
    if ((root->frame().width() - kStripInsets) / nonEmpty > kMinimumColumnWidth) return;
    setContentOffsetForUserLayoutDirection(scrollView());
}

// Refits only columns whose laid-out height differs from their content's height. Neither the
// widths nor the cell's frame are changed.
void SectionColumnViewCell::viewDidAppear() {
    for (const auto& column : columnViews())
        if (column->frame().height() != column->fittedHeight()) column->applyHeightRule();
}

// Hands each column its new list together with the access paths of the whole section. The widths
// are then worked out again, because added or removed fields can make a column empty or fill it.
void SectionColumnViewCell::update(SectionFieldViewModel sectionViewModel,
                                   const FieldAccessPathCollection& fieldAccessPathCollection) {
    m_sectionViewModel = std::move(sectionViewModel);
    auto columns = columnViews();
    const std::size_t pairs = std::min(columns.size(), m_sectionViewModel.columns.size());
    for (std::size_t i = 0; i < pairs; ++i)
        columns[i]->update(m_sectionViewModel.columns[i], fieldAccessPathCollection);
    reloadSize(true);
}

void SectionColumnViewCell::reload(const Groups& columnGroups, SectionFieldViewModel sectionViewModel,
                                   bool animated) {
    m_sectionViewModel = std::move(sectionViewModel);
    for (const auto& group : columnGroups) {
        // A group whose column has no view is skipped; the others are still applied.
        if (auto column = columnView(group.column))
            column->reload(group.positions, columnModels(group.column), animated);
    }
    reloadSize(animated);
}

// Common path of the narrow refreshes: stores the model, lets each named column replace its view
// models, and calls apply on the affected cells that are on screen. The section model must be
// stored first, because columnModels() reads the new lists from it.
void SectionColumnViewCell::refresh(
    const Groups& groups, SectionFieldViewModel sectionViewModel, RefreshSteps steps,
    const std::function<void(UIKit::UITableViewCell&, const FieldViewModel&)>& apply) {
    m_sectionViewModel = std::move(sectionViewModel);
    for (const auto& group : groups) {
        auto column = columnView(group.column);
        // Leaving here, before beginUpdates(), keeps the begin and end calls paired.
        if (!column) continue;
        const auto& table = column->tableView();
        // An update block without row changes makes the table ask for its row heights again while
        // keeping the existing cells.
        if (steps.withUpdates) table->beginUpdates();
        for (const auto& path :
             column->indexPathsAfterReplacingViewModels(group.positions, columnModels(group.column))) {
            // Checked against the list the column holds after the replacement, as that is the list
            // indexed below.
            if (path.row < 0 || std::size_t(path.row) >= column->viewModels().size()) continue;
            // A row that is not on screen has no cell and is passed over, though its view model
            // has been replaced.
            auto shown = table->cellForRow(path);
            if (shown) apply(*shown, column->viewModels()[std::size_t(path.row)]);
        }
        if (steps.withUpdates) table->endUpdates();
        if (steps.refit) column->applyHeightRule();
    }
    // Covers the columns outside the groups too, and raises the cell's frame to the tallest of
    // them.
    if (steps.refit) refitAll();
}

void SectionColumnViewCell::reloadLoader(const Groups& groups, SectionFieldViewModel sectionViewModel) {
    refresh(groups, std::move(sectionViewModel), {.withUpdates = true, .refit = true},
            [](UIKit::UITableViewCell& cell, const FieldViewModel& model) {
                // Cells that do not implement the protocol are left as they are; the refreshes
                // below rely on the same kind of test.
                if (auto* loader = dynamic_cast<LoaderProtocol*>(&cell)) {
                    if (model->fieldBase.isLoading)
                        loader->showLoader();
                    else
                        loader->hideLoader();
                }
            });
}

void SectionColumnViewCell::reloadLocationInfo(const Groups& groups, SectionFieldViewModel sectionViewModel) {
    refresh(groups, std::move(sectionViewModel), {.withUpdates = true, .refit = true},
            [](UIKit::UITableViewCell& cell, const FieldViewModel& model) {
                const auto* composite = model.as<CompositeFieldViewProtocol>();
                auto* location = dynamic_cast<LocationInfoProtocol*>(&cell);
                // Needs both a composite view model and a cell that can show a location; if either
                // is missing, the row is left unchanged.
                if (composite && location) location->reloadLocationInfo(composite);
            });
}

void SectionColumnViewCell::reloadHighlight(const Groups& groups, SectionFieldViewModel sectionViewModel) {
    refresh(groups, std::move(sectionViewModel), {.withUpdates = true, .refit = true},
            [](UIKit::UITableViewCell& cell, const FieldViewModel& model) {
                if (auto* highlight = dynamic_cast<HighLightProtocol*>(&cell))
                    highlight->highLight(model->fieldBase.isHighLighted);
            });
}

void SectionColumnViewCell::reloadKeyboardAccessoryContents(const Groups& groups,
                                                            SectionFieldViewModel sectionViewModel) {
    refresh(groups, std::move(sectionViewModel), {.withUpdates = true, .refit = true},
            [](UIKit::UITableViewCell& cell, const FieldViewModel&) {
                if (auto* accessory = dynamic_cast<KeyboardAccessoryProtocol*>(&cell))
                    accessory->updateKeyboardAccessory();
            });
}

// Goes straight to the visible cells, without an update block or a refit, so a progress step
// causes no height calculation here.
void SectionColumnViewCell::reloadProgress(const Groups& groups, SectionFieldViewModel sectionViewModel) {
    refresh(groups, std::move(sectionViewModel), {.withUpdates = false, .refit = false},
            [](UIKit::UITableViewCell& cell, const FieldViewModel& model) {
                const auto* media = model.as<MediaFieldViewModelProtocol>();
                auto* progress = dynamic_cast<MediaProgressProtocol*>(&cell);
                if (media && progress) progress->setProgress(media->progress);
            });
}

// Heights are refitted but widths are not recalculated, so this suits changes that leave the same
// columns empty as before. Otherwise reloadSize() is needed.
void SectionColumnViewCell::reloadValues(const Groups& groups, SectionFieldViewModel sectionViewModel) {
    m_sectionViewModel = std::move(sectionViewModel);
    for (const auto& group : groups)
        if (auto column = columnView(group.column))
            column->reloadValues(group.positions, columnModels(group.column));
    refitAll();
}

void SectionColumnViewCell::reloadWebViewHeight(const Groups& groups,
                                                SectionFieldViewModel sectionViewModel) {
    m_sectionViewModel = std::move(sectionViewModel);
    for (const auto& group : groups)
        if (auto column = columnView(group.column))
            column->reloadWebViewHeight(group.positions, columnModels(group.column));
    refitAll();
}

// Hides the alert on visible cells in all columns except the one at the given position. For column
// 1, row 3, only that cell is spared; row 3 of column 0 is still handled.
void SectionColumnViewCell::hideDisabledBanner(const ViewModelColumnPosition& except) {
    auto columns = columnViews();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const auto& table = columns[c]->tableView();
        for (const auto& shown : table->visibleCells()) {
            if (int(c) == except.columnIndexPath.column) {
                auto path = table->indexPathForCell(*shown);
                // Within the excepted column, a cell without an index path is skipped as well,
                // since it cannot be told apart from the one to spare.
                if (!path || (path->row == except.columnIndexPath.row && path->section == 0)) continue;
            }
            if (auto* disabled = dynamic_cast<DisabledProtocol*>(shown.get()))
                disabled->hideDisabledFieldAlert();
        }
    }
}

void SectionColumnViewCell::hideDisabledBanner() {
    for (const auto& column : columnViews())
        for (const auto& shown : column->tableView()->visibleCells())
            if (auto* disabled = dynamic_cast<DisabledProtocol*>(shown.get()))
                disabled->hideDisabledFieldAlert();
}

// Gives null both for a column that does not exist and for a row that is not on screen, so callers
// must check. The inner tables are addressed in section 0.
std::shared_ptr<UIKit::UITableViewCell> SectionColumnViewCell::cell(
    const ViewModelColumnPosition& position) const {
    auto column = columnView(position.columnIndexPath.column);
    if (!column) return nullptr;
    return column->tableView()->cellForRow(Foundation::IndexPath(position.columnIndexPath.row, 0));
}

std::string SectionColumnViewCell::className() const {
    return "SectionColumnViewCell";
}

}  // namespace plexora
