/*
 * Shows a long list of sections and rows while keeping cells only for those on screen.
 * computeGeometry turns the data source's counts and the delegate's heights into m_sections; tile
 * walks the part that meets the bounds, asks for cells, measures self-sizing rows and moves what
 * lies below them. Counts, pooled cells, selection and pending updates sit in m_core, whose
 * geometryGeneration tells a walk that a callback rebuilt the sections. Changes mark the geometry
 * invalid, and layoutSubviews, didScroll or commitUpdates tile again. Taps, swipes and edits go
 * through the simulate methods to the delegate and data source.
 */
#include "UIKit/UITableView.h"

#include "Base/Fatal.h"
#include "Foundation/RunLoop.h"
#include "UIKit/LayoutEngine.h"
#include "UIKit/ListViewCore.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TextLayoutCache.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace UIKit {

namespace {

std::string str(long value) {
    return std::to_string(value);
}

// Heights of sections without a header or footer view or title.
CGFloat emptySupplementaryHeight(UITableViewStyle style) {
    // A plain table leaves no gap there. The other styles give 18 for each, so a section whose
    // header and footer are both measured without a view gets 36 points of space.
    return style == UITableViewStyle::plain ? 0 : 18;
}

// Headers and footers measured on screen are kept beside the rows' heights,
// at these rows of their section.
constexpr long measuredHeaderRow = -1;
// Real rows start at 0, so the negative ones cannot clash with them, and a pass that must forget
// only headers and footers erases the entries whose row is below 0.
constexpr long measuredFooterRow = -2;

}  // namespace

// Turns a C++ type into the part of its name after the last ::, so a cell class App::FeedCell gets
// the identifier FeedCell. When demangling fails the raw type name is used instead. Two classes of
// the same name in different namespaces end up with the same identifier.
std::string reuseIdentifierForType(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc; after a failure the pointer is null and
    // free does nothing.
    std::free(demangled);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

// --- Swipe actions ------------------------------------------------------------

UIContextualAction::UIContextualAction(UIContextualActionStyle style, std::optional<std::string> title,
                                       Handler handler)
    : m_style(style), m_title(std::move(title)), m_handler(std::move(handler)) {
    // Only the destructive style brings a colour of its own; the others leave the field as
    // declared.
    if (style == UIContextualActionStyle::destructive) m_backgroundColor = UIColor::systemRed();
}

UIContextualAction::~UIContextualAction() = default;

std::optional<bool> UIContextualAction::simulateTap(UIView& sourceView) {
    // Shared with the completion, which the handler may keep and call after simulateTap has
    // returned. The answer is nullopt when there is no handler or it has not completed yet, and
    // true or false when it completed during the call.
    auto result = std::make_shared<std::optional<bool>>();
    if (m_handler) m_handler(*this, sourceView, [result](bool performed) { *result = performed; });
    return *result;
}

// --- Protocol defaults ----------------------------------------------------------

UITableViewDataSource::~UITableViewDataSource() = default;
// With one section by default, a data source that only counts rows and makes cells gives a simple
// list.
long UITableViewDataSource::numberOfSections(UITableView&) {
    return 1;
}
std::optional<std::string> UITableViewDataSource::titleForHeader(UITableView&, long) {
    return std::nullopt;
}
std::optional<std::string> UITableViewDataSource::titleForFooter(UITableView&, long) {
    return std::nullopt;
}
bool UITableViewDataSource::canEditRow(UITableView&, const IndexPath&) {
    // Editable by default, and the default editing style is delete_, so a trailing swipe offers
    // Delete on any row until the data source or delegate says otherwise.
    return true;
}
bool UITableViewDataSource::canMoveRow(UITableView&, const IndexPath&) {
    // Moving is off until a data source allows it, so simulateMove returns false by default.
    return false;
}
void UITableViewDataSource::moveRow(UITableView&, const IndexPath&, const IndexPath&) {}
void UITableViewDataSource::commitEditingStyle(UITableView&, UITableViewCellEditingStyle, const IndexPath&) {}

UITableViewDelegate::~UITableViewDelegate() = default;
// The height defaults hand back the table's own settings, so a delegate that overrides none of
// them gives the same geometry as no delegate.
CGFloat UITableViewDelegate::heightForRow(UITableView& t, const IndexPath&) {
    return t.rowHeight();
}
CGFloat UITableViewDelegate::estimatedHeightForRow(UITableView& t, const IndexPath&) {
    return t.estimatedRowHeight();
}
CGFloat UITableViewDelegate::heightForHeader(UITableView& t, long) {
    return t.sectionHeaderHeight();
}
CGFloat UITableViewDelegate::heightForFooter(UITableView& t, long) {
    return t.sectionFooterHeight();
}
CGFloat UITableViewDelegate::estimatedHeightForHeader(UITableView& t, long) {
    return t.estimatedSectionHeaderHeight();
}
CGFloat UITableViewDelegate::estimatedHeightForFooter(UITableView& t, long) {
    return t.estimatedSectionFooterHeight();
}
std::shared_ptr<UIView> UITableViewDelegate::viewForHeader(UITableView&, long) {
    return nullptr;
}
std::shared_ptr<UIView> UITableViewDelegate::viewForFooter(UITableView&, long) {
    return nullptr;
}
void UITableViewDelegate::willDisplayCell(UITableView&, UITableViewCell&, const IndexPath&) {}
void UITableViewDelegate::didEndDisplayingCell(UITableView&, UITableViewCell&, const IndexPath&) {}
void UITableViewDelegate::willDisplayHeaderView(UITableView&, UIView&, long) {}
void UITableViewDelegate::willDisplayFooterView(UITableView&, UIView&, long) {}
bool UITableViewDelegate::shouldHighlightRow(UITableView&, const IndexPath&) {
    return true;
}
void UITableViewDelegate::didHighlightRow(UITableView&, const IndexPath&) {}
void UITableViewDelegate::didUnhighlightRow(UITableView&, const IndexPath&) {}
// Returning the path accepts the selection; an override may return another row, which is then
// selected instead, or nullopt to refuse.
std::optional<IndexPath> UITableViewDelegate::willSelectRow(UITableView&, const IndexPath& p) {
    return p;
}
void UITableViewDelegate::didSelectRow(UITableView&, const IndexPath&) {}
std::optional<IndexPath> UITableViewDelegate::willDeselectRow(UITableView&, const IndexPath& p) {
    return p;
}
void UITableViewDelegate::didDeselectRow(UITableView&, const IndexPath&) {}
UITableViewCellEditingStyle UITableViewDelegate::editingStyleForRow(UITableView&, const IndexPath&) {
    return UITableViewCellEditingStyle::delete_;
}
bool UITableViewDelegate::shouldIndentWhileEditingRow(UITableView&, const IndexPath&) {
    return true;
}
std::shared_ptr<UISwipeActionsConfiguration> UITableViewDelegate::leadingSwipeActionsConfiguration(
    UITableView&, const IndexPath&) {
    return nullptr;
}
std::shared_ptr<UISwipeActionsConfiguration> UITableViewDelegate::trailingSwipeActionsConfiguration(
    UITableView&, const IndexPath&) {
    return nullptr;
}
std::shared_ptr<UIContextMenuConfiguration> UITableViewDelegate::contextMenuConfiguration(UITableView&,
                                                                                          const IndexPath&,
                                                                                          CGPoint) {
    return nullptr;
}
void UITableViewDelegate::accessoryButtonTapped(UITableView&, const IndexPath&) {}

// --- Table ----------------------------------------------------------------------

struct UITableView::Section {
    CGFloat top = 0;  // before the header padding
    CGFloat padding = 0;
    CGFloat header = 0;
    // Row tops from the section's first row: a row that changes height moves
    // the rows after it in its section and only the ends of the sections below.
    std::vector<CGFloat> rowTop, rowHeight;
    // True while the row's height comes from measuring or an estimate; false when the delegate or
    // m_rowHeight gave a fixed one.
    std::vector<bool> rowAutomatic;
    // Rows placed at the table's estimate without asking the delegate
    // (rowsEstimatedUntilShown): asked when they come on screen.
    std::vector<bool> rowUnasked;
    // The rows of a fixed height, which every update asks again.
    std::vector<size_t> fixedRows;
    CGFloat footer = 0;
    // Where the next section starts. footerTop is counted back from here, so a change of the
    // footer's height must move the bottom by the same amount.
    CGFloat bottom = 0;
    // Heights estimated until the header or footer comes on screen.
    bool headerEstimated = false, footerEstimated = false;
    CGFloat headerTop() const { return top + padding; }
    CGFloat rowsTop() const { return top + padding + header; }
    CGFloat rowY(size_t row) const { return rowsTop() + rowTop[row]; }
    CGFloat rowsHeight() const { return rowTop.empty() ? 0 : rowTop.back() + rowHeight.back(); }
    CGFloat footerTop() const { return bottom - footer; }
    // The first row that ends below y (the row count when none does).
    size_t firstRowEndingBelow(CGFloat y) const {
        // A binary search over the row ends, which are in ascending order because heights are not
        // negative. With rowsTop 100 and rows of 44, y = 188 gives local 88; row 1 ends at exactly
        // 88, which is not below, so the answer is row 2.
        const CGFloat local = y - rowsTop();
        size_t low = 0, high = rowTop.size();
        while (low < high) {
            const size_t mid = (low + high) / 2;
            if (rowTop[mid] + rowHeight[mid] > local)
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    }
};

namespace {
// The first section that ends below y (the section count when none does).
template <typename Sections>
size_t firstSectionEndingBelow(const Sections& sections, CGFloat y) {
    // Bottoms rise from section to section, so the search can halve its way. A section whose
    // bottom equals y is passed over, as with rows.
    return size_t(std::partition_point(sections.begin(), sections.end(),
                                       [y](const auto& sec) { return sec.bottom <= y; }) -
                  sections.begin());
}
}  // namespace

namespace {
// The casts are unchecked and rely on only table cells entering the core's cell pool and its
// visible rows.
UITableViewCell& asCell(UIView& view) {
    return static_cast<UITableViewCell&>(view);
}
std::shared_ptr<UITableViewCell> asCell(const std::shared_ptr<UIView>& view) {
    return std::static_pointer_cast<UITableViewCell>(view);
}
}  // namespace

// Builds the core around hooks that look up the data source and delegate on each call, so
// replacing either needs no new core. The hooks hold the table by reference, and the constructor
// calls this while the table is still being built, so the core must not outlive the table.
ListViewCore* UITableView::makeCore(UITableView& table) {
    ListViewCore::Hooks hooks;
    hooks.numberOfSections = [&table] {
        auto ds = table.dataSource();
        return ds ? ds->numberOfSections(table) : 0;
    };
    hooks.numberOfItems = [&table](long section) {
        auto ds = table.dataSource();
        return ds ? ds->numberOfRows(table, section) : 0;
    };
    // Asks the data source afresh and stops at the first difference. A negative row count is taken
    // as 0, so an answer of -1 still matches a stored 0.
    hooks.countsUnchanged = [&table](const std::vector<long>& counts) {
        auto ds = table.dataSource();
        const long sections = ds ? ds->numberOfSections(table) : 0;
        if (sections != long(counts.size())) return false;
        for (long s = 0; s < sections; ++s)
            if (std::max(0L, ds->numberOfRows(table, s)) != counts[size_t(s)]) return false;
        return true;
    };
    hooks.reuseIdentifier = [](const UIView& cell) {
        return static_cast<const UITableViewCell&>(cell).reuseIdentifier();
    };
    hooks.prepareForReuse = [](UIView& cell) { asCell(cell).prepareForReuse(); };
    hooks.markSelected = [](UIView& cell, bool selected) { asCell(cell).setSelected(selected, false); };
    // The delegate hears of the cell while it still has its state. Selection and highlight are
    // cleared after that, so the next row that takes the cell from the pool starts without them.
    hooks.willRecycle = [&table](const IndexPath& indexPath, UIView& view) {
        auto& cell = asCell(view);
        if (auto d = table.delegate()) d->didEndDisplayingCell(table, cell, indexPath);
        cell.setSelected(false, false);
        cell.setHighlighted(false, false);
    };
    return new ListViewCore(std::move(hooks), "row", "table view", "UITableView");
}

UITableView::UITableView(CGRect frame, UITableViewStyle style)
    : UIScrollView(frame), m_style(style), m_core(makeCore(*this)) {
    // The table sets its content size itself, from the sections, so constraints must not.
    setSizesContentByConstraints(false);
    setAlwaysBounceVertical(true);
    if (style != UITableViewStyle::plain) setBackgroundColor(UIColor::systemGroupedBackground());
    // A tap goes from point to row to simulateTapRow, the same path a simulated tap takes. One on
    // a header, a footer or empty space finds no row and does nothing.
    addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& tap) {
        if (auto path = indexPathForRow(tap.location(this))) simulateTapRow(*path);
    }));
}

UITableView::~UITableView() = default;

void UITableView::setDataSource(std::weak_ptr<UITableViewDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    m_core->invalidateCounts();
    // The new rows may end above the current offset; the flag lets the next layoutSubviews bring
    // it back.
    m_rowsChanged = true;
    invalidateGeometry();
}

void UITableView::setDelegate(std::weak_ptr<UITableViewDelegate> delegate) {
    m_delegate = delegate;
    // The base class needs the same object for its scroll callbacks, so the pointer is copied into
    // m_delegate above and not moved.
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(delegate));
    invalidateGeometry();
}

// --- Registration ---------------------------------------------------------------

void UITableView::registerCell(CellFactory factory, const std::string& reuseIdentifier) {
    m_core->cells().registerFactory(reuseIdentifier, [factory = std::move(factory)](const std::string& id) {
        return std::shared_ptr<UIView>(factory(id));
    });
}

// Gives the cell the table's width and the height known for its row before the data source fills
// it, so that an early layout already has a width to work with. Without valid geometry, or for a
// path outside it, defaultHeight stands in. showRow sets the frame again once the height is
// settled.
std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                                  const IndexPath& indexPath) {
    auto cell = asCell(m_core->dequeueCell(reuseIdentifier, "unable to dequeue a cell with identifier "));
    CGFloat height = UITableViewCell::defaultHeight;
    if (m_geometryValid && indexPath.section >= 0 && size_t(indexPath.section) < m_sections.size() &&
        indexPath.row >= 0 &&
        size_t(indexPath.row) < m_sections[size_t(indexPath.section)].rowHeight.size()) {
        height = m_sections[size_t(indexPath.section)].rowHeight[size_t(indexPath.row)];
    }
    cell->setFrame(CGRect(0, 0, bounds().size.width, height));
    return cell;
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& reuseIdentifier) {
    // An unregistered identifier gives null here, which lets the caller make its own cell. This
    // form knows no row and sets no frame.
    if (!m_core->cells().isRegistered(reuseIdentifier)) return nullptr;
    return asCell(m_core->dequeueCell(reuseIdentifier, {}));
}

void UITableView::dequeueTypeMismatch(const std::string& identifier) {
    Base::fatal("UITableView: the cell registered as " + identifier + " is not of class " + identifier);
}

void UITableView::registerHeaderFooter(HeaderFooterFactory factory, const std::string& reuseIdentifier) {
    m_core->supplementary().registerFactory(reuseIdentifier,
                                            [factory = std::move(factory)](const std::string& id) {
                                                return std::shared_ptr<UIView>(factory(id));
                                            });
}

std::shared_ptr<UITableViewHeaderFooterView> UITableView::dequeueReusableHeaderFooterView(
    const std::string& reuseIdentifier) {
    // Headers and footers have a pool apart from the cells, so a header and a cell may use the
    // same identifier.
    return std::static_pointer_cast<UITableViewHeaderFooterView>(m_core->supplementary().dequeue(
        reuseIdentifier, reuseIdentifier,
        [](UIView& view) { static_cast<UITableViewHeaderFooterView&>(view).prepareForReuse(); }));
}

// --- Sizes ---------------------------------------------------------------------

void UITableView::setRowHeight(CGFloat height) {
    m_rowHeight = height;
    // Each size setter drops the whole geometry, as a new size can move every row. The next layout
    // or query computes it again; heights already measured are kept.
    invalidateGeometry();
}
void UITableView::setEstimatedRowHeight(CGFloat height) {
    m_estimatedRowHeight = height;
    invalidateGeometry();
}
void UITableView::setRowsEstimatedUntilShown(bool on) {
    m_rowsEstimatedUntilShown = on;
    invalidateGeometry();
}
void UITableView::setSectionHeaderHeight(CGFloat height) {
    m_sectionHeaderHeight = height;
    invalidateGeometry();
}
void UITableView::setSectionFooterHeight(CGFloat height) {
    m_sectionFooterHeight = height;
    invalidateGeometry();
}
void UITableView::setSectionHeaderTopPadding(CGFloat padding) {
    m_sectionHeaderTopPadding = padding;
    invalidateGeometry();
}

void UITableView::setTableHeaderView(std::shared_ptr<UIView> view) {
    // The old view leaves before the new one is stored, and null just takes it away. The header's
    // height is where the first section starts, so the geometry is computed again.
    if (m_tableHeaderView) m_tableHeaderView->removeFromSuperview();
    m_tableHeaderView = std::move(view);
    if (m_tableHeaderView) addSubview(m_tableHeaderView);
    invalidateGeometry();
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view) {
    if (m_tableFooterView) m_tableFooterView->removeFromSuperview();
    m_tableFooterView = std::move(view);
    if (m_tableFooterView) addSubview(m_tableFooterView);
    invalidateGeometry();
}

void UITableView::setBackgroundView(std::shared_ptr<UIView> view) {
    if (m_backgroundView) m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    // At index 0 it lies behind the cells. It takes no room in the content, so a layout is enough:
    // layoutSubviews stretches it over the bounds.
    if (m_backgroundView) insertSubview(m_backgroundView, 0);
    setNeedsLayout();
}

// --- Data --------------------------------------------------------------------------

void UITableView::loadCountsIfNeeded() {
    m_core->loadCountsIfNeeded();
}

long UITableView::numberOfSections() {
    return m_core->numberOfSections();
}

long UITableView::numberOfRows(long section) {
    return m_core->numberOfItems(section);
}

void UITableView::recycleSupplementary(std::shared_ptr<UIView> view) {
    if (!view) return;
    view->removeFromSuperview();
    // Only a UITableViewHeaderFooterView has a reuse identifier and can be pooled; any other view
    // from the delegate is merely taken out of the table.
    if (auto headerFooter = std::dynamic_pointer_cast<UITableViewHeaderFooterView>(view)) {
        m_core->supplementary().enqueue(headerFooter->reuseIdentifier(), headerFooter);
    }
}

void UITableView::recycleSupplementaryViews() {
    for (auto* views : {&m_headerViews, &m_footerViews}) {
        for (auto& [section, view] : *views) recycleSupplementary(view);
        views->clear();
    }
}

// Throws away what is tied to the old rows: cells and section views go back first, then the
// selection, the measured heights with their notes, and the counts. The new geometry is computed
// before returning, so row rects and content size fit the new data at once.
void UITableView::reloadData() {
    // A callback such as didEndDisplayingCell may drop the last outside reference to the table.
    auto keep = sharedView();
    // Recycling a cell that holds the focus hides the keyboard, whose
    // observers may lay the table out before the reload is done.
    m_core->rebuilding = true;
    m_core->recycleAll();
    recycleSupplementaryViews();
    m_core->forgetSelection();
    m_measuredHeights.clear();
    m_measuredCells.clear();
    m_measuredSupplementary.clear();
    m_core->invalidateCounts();
    m_rowsChanged = true;
    m_core->rebuilding = false;
    invalidateGeometry();
    ensureGeometry();
}

void UITableView::invalidateGeometry() {
    m_geometryValid = false;
    setNeedsLayout();
}

void UITableView::ensureGeometry() {
    if (!m_geometryValid) computeGeometry();
}

CGFloat UITableView::measureCell(UITableViewCell& cell) const {
    const CGFloat width = bounds().size.width;
    // The width is required and the height of 0 only weakly wished for, so the result is the
    // smallest height the constraints allow at the table's width.
    const CGFloat height =
        cell.systemLayoutSizeFitting({width, 0}, LayoutPriority::required, LayoutPriority::fittingSizeLevel)
            .height;
    // Content that leaves its height open (centred, not pinned top and
    // bottom) fits at zero; the platform takes that for a mistake and shows
    // a row of the standard height.
    return height > 0 ? height : UITableViewCell::defaultHeight;
}

// Remembers under what conditions a view was measured: the view itself, the width, the version of
// its layout inputs and the text layout generation. A view that reports no version cannot be
// compared later, so an older note for the path is erased and the next check fails.
void UITableView::noteMeasured(MeasuredCells& notes, const IndexPath& indexPath, const UIView& cell,
                               CGFloat height) {
    const auto inputs = layout::islandInputsVersion(cell);
    if (!inputs) {
        notes.erase(indexPath);
        return;
    }
    notes[indexPath] = {&cell, bounds().size.width, *inputs, detail::textLayoutGeneration(), height};
}

// True only when each noted condition still holds, which lets the caller skip a measurement. The
// view's address is compared as well, since after reuse another cell may stand at the same path.
bool UITableView::measuresAsNoted(const MeasuredCells& notes, const IndexPath& indexPath,
                                  const UIView& cell) const {
    auto it = notes.find(indexPath);
    if (it == notes.end() || it->second.cell != &cell || it->second.width != bounds().size.width ||
        it->second.textGeneration != detail::textLayoutGeneration() ||
        layout::islandInputsVersion(cell) != it->second.inputs)
        return false;
    // A view marked for layout may hold a change its host reads only then.
    auto clean = [](auto& self, const UIView& view) -> bool {
        if (view.needsLayout()) return false;
        for (const auto& sub : view.subviews())
            if (!self(self, *sub)) return false;
        return true;
    };
    // The lambda gets itself as an argument because it cannot name itself. One marked view
    // anywhere in the tree is enough to refuse the note.
    return clean(clean, cell);
}

// A self-sizing row's height: the delegate's heightForRow answered
// automaticDimension already (resolveRow asks it once a row).
CGFloat UITableView::resolveRowHeight(const IndexPath& indexPath) {
    // Tried in order: the height measured before, the estimate, then a measurement. An automatic
    // estimate counts as defaultHeight until the row is shown. Only with the estimate turned off
    // is a cell built here, and then for each self-sizing row of a full pass, however long the
    // table.
    auto d = delegate();
    if (auto it = m_measuredHeights.find(indexPath); it != m_measuredHeights.end()) return it->second;
    const CGFloat estimate = d ? d->estimatedHeightForRow(*this, indexPath) : m_estimatedRowHeight;
    if (estimate == automaticDimension) return UITableViewCell::defaultHeight;
    if (estimate > 0) return estimate;
    // Estimation off: every row is measured up front.
    auto ds = dataSource();
    if (!ds) return UITableViewCell::defaultHeight;
    auto cell = ds->cellForRow(*this, indexPath);
    if (!cell)
        Base::fatal("UITableView: the data source returned no cell for row " +
                    Foundation::toString(indexPath));
    const CGFloat measured = measureCell(*cell);
    m_measuredHeights[indexPath] = measured;
    // The cell was made only to be measured; back in the pool it can serve the next row, so
    // measuring many rows need not build as many cells.
    if (!cell->reuseIdentifier().empty()) m_core->cells().enqueue(cell->reuseIdentifier(), cell);
    return measured;
}

// The maps keep one view per section, so a header is built once and serves measuring and display
// alike. The delegate's view wins over the data source's title, which is put in a plain view. With
// neither the answer is null, which is not stored, so the next call asks again.
std::shared_ptr<UIView> UITableView::makeHeaderFooter(long section, bool header) {
    auto& views = header ? m_headerViews : m_footerViews;
    if (auto it = views.find(section); it != views.end()) return it->second;
    std::shared_ptr<UIView> view;
    if (auto d = delegate())
        view = header ? d->viewForHeader(*this, section) : d->viewForFooter(*this, section);
    if (!view) {
        auto ds = dataSource();
        auto title = ds ? (header ? ds->titleForHeader(*this, section) : ds->titleForFooter(*this, section))
                        : std::nullopt;
        if (title) {
            auto plain = std::make_shared<UITableViewHeaderFooterView>();
            plain->textLabel()->setText(*title);
            view = plain;
        }
    }
    if (view) views[section] = view;
    return view;
}

CGFloat UITableView::resolveHeaderFooterHeight(long section, bool header) {
    auto d = delegate();
    const CGFloat height =
        d ? (header ? d->heightForHeader(*this, section) : d->heightForFooter(*this, section))
          : (header ? m_sectionHeaderHeight : m_sectionFooterHeight);
    // A fixed answer ends it here without building a view; any other negative height counts as 0.
    if (height != automaticDimension) return std::max<CGFloat>(0, height);
    auto view = makeHeaderFooter(section, header);
    if (!view) return emptySupplementaryHeight(m_style);
    // The same view, unchanged since it was measured, keeps its height.
    const IndexPath noted(header ? measuredHeaderRow : measuredFooterRow, section);
    if (measuresAsNoted(m_measuredSupplementary, noted, *view))
        return m_measuredSupplementary.at(noted).height;
    const CGFloat width = bounds().size.width;
    const CGFloat measured = std::max<CGFloat>(
        0,
        view->systemLayoutSizeFitting({width, 0}, LayoutPriority::required, LayoutPriority::fittingSizeLevel)
            .height);
    noteMeasured(m_measuredSupplementary, noted, *view, measured);
    return measured;
}

void UITableView::computeGeometry() {
    computeGeometry(GeometryPass::full);
}

// Off screen a header or footer with an estimate keeps it until it is
// measured on screen; without one it is measured now.
CGFloat UITableView::supplementaryHeight(long section, bool header, bool& estimated) {
    // Sources in order: a fixed height, one measured on screen, the estimate, a measurement now.
    // `estimated` is true only for the third, and measureSupplementaryIfShown reads it to find
    // what still needs measuring.
    auto d = delegate();
    estimated = false;
    const CGFloat fixed =
        d ? (header ? d->heightForHeader(*this, section) : d->heightForFooter(*this, section))
          : (header ? m_sectionHeaderHeight : m_sectionFooterHeight);
    if (fixed != automaticDimension) return std::max<CGFloat>(0, fixed);
    const IndexPath measured(header ? measuredHeaderRow : measuredFooterRow, section);
    if (auto it = m_measuredHeights.find(measured); it != m_measuredHeights.end()) return it->second;
    const CGFloat estimate = d ? (header ? d->estimatedHeightForHeader(*this, section)
                                         : d->estimatedHeightForFooter(*this, section))
                               : (header ? m_estimatedSectionHeaderHeight : m_estimatedSectionFooterHeight);
    if (estimate > 0) {
        estimated = true;
        return estimate;
    }
    return resolveHeaderFooterHeight(section, header);
}

// A self-sizing row kept holds its measured height or its estimate; a row
// of a fixed height, or one that becomes self-sizing, is asked again.
void UITableView::resolveRow(Section& sec, size_t s, size_t r, bool keep) {
    const IndexPath path{long(r), long(s)};
    auto d = delegate();
    const CGFloat fixed = d ? d->heightForRow(*this, path) : m_rowHeight;
    const bool automatic = fixed == automaticDimension;
    // The delegate has been asked, but a row that was self-sizing and still is keeps its height.
    // Its rowUnasked mark stays too, so a row waiting at the table's estimate is still asked in
    // full by showRow later.
    if (keep && automatic && sec.rowAutomatic[r]) return;
    sec.rowAutomatic[r] = automatic;
    sec.rowUnasked[r] = false;
    sec.rowHeight[r] = automatic ? resolveRowHeight(path) : std::max<CGFloat>(0, fixed);
}

// A row placed at the estimate comes on screen: the delegate is asked now,
// and a fixed height it answers moves the rows below.
void UITableView::askRow(size_t s, size_t r) {
    Section& sec = m_sections[s];
    // With an estimate of 44 and an answer of 60 the difference is 16, and moveBelow pushes the
    // later rows, the footer and the sections below down by 16.
    const CGFloat before = sec.rowHeight[r];
    resolveRow(sec, s, r, false);
    if (!sec.rowAutomatic[r]) {
        // Inserted in order, because updateKeptRows merges this list with std::set_union, which
        // needs sorted input.
        sec.fixedRows.insert(std::lower_bound(sec.fixedRows.begin(), sec.fixedRows.end(), r), r);
        noteFixedRows(s);
    }
    moveBelow(s, r + 1, sec.rowHeight[r] - before);
}

// Stacks the rows from `from` on and relies on the row before it being placed already. With `from`
// equal to the row count nothing moves, which is what updateKeptRows passes when no height
// changed.
void UITableView::placeRows(Section& sec, size_t from) {
    CGFloat y = from == 0 ? 0 : sec.rowTop[from - 1] + sec.rowHeight[from - 1];
    for (size_t r = from; r < sec.rowTop.size(); ++r) {
        sec.rowTop[r] = y;
        y += sec.rowHeight[r];
    }
}

// A section in an update that moves no row: a self-sizing row off screen
// keeps its height unasked, as on the platform; the rows on screen and those
// of a fixed height ask the delegate again, and the rows after the first
// that changed move.
void UITableView::updateKeptRows(Section& sec, size_t s, const std::vector<size_t>& shown) {
    // Most sections of a long table: nothing to ask.
    if (sec.fixedRows.empty() && shown.empty()) return;
    std::vector<size_t> asked;
    // Both lists are ascending, and a row found in both comes out once, so the delegate is asked
    // about it once.
    std::set_union(sec.fixedRows.begin(), sec.fixedRows.end(), shown.begin(), shown.end(),
                   std::back_inserter(asked));
    size_t from = sec.rowTop.size();
    bool kindsChanged = false;
    for (size_t r : asked) {
        const CGFloat before = sec.rowHeight[r];
        const bool wasAutomatic = sec.rowAutomatic[r];
        resolveRow(sec, s, r, true);
        kindsChanged |= sec.rowAutomatic[r] != wasAutomatic;
        if (sec.rowHeight[r] != before) from = std::min(from, r);
    }
    placeRows(sec, from);
    if (!kindsChanged) return;
    // Rebuilt from the flags only when a row changed kind. The loop above runs over a merged copy,
    // so the list stays untouched until here.
    sec.fixedRows.clear();
    for (size_t r = 0; r < sec.rowAutomatic.size(); ++r)
        if (!sec.rowAutomatic[r]) sec.fixedRows.push_back(r);
    noteFixedRows(s);
}

// Keeps m_sectionsWithFixedRows sorted and without duplicates, adding or removing `s` to match its
// fixedRows. updateKeptSections finds the off-screen sections to ask through this list; one
// missing there would keep its old heights.
void UITableView::noteFixedRows(size_t s) {
    const bool has = !m_sections[s].fixedRows.empty();
    auto at = std::lower_bound(m_sectionsWithFixedRows.begin(), m_sectionsWithFixedRows.end(), s);
    const bool noted = at != m_sectionsWithFixedRows.end() && *at == s;
    if (has && !noted) m_sectionsWithFixedRows.insert(at, s);
    if (!has && noted) m_sectionsWithFixedRows.erase(at);
}

// The room above a section's header: none without a header.
CGFloat UITableView::headerTopPadding(CGFloat header) const {
    // An automatic padding counts as 0 here, so only a padding set in points opens a gap.
    return header > 0 && m_sectionHeaderTopPadding != automaticDimension ? m_sectionHeaderTopPadding : 0;
}

// A section keeps its rows: its place follows the sections above it.
void UITableView::placeSection(Section& sec, CGFloat& y) {
    // Needs padding, header, rows and footer settled first, then hands `y` on to the next section.
    // From y = 100, a header of 28, two rows of 44 and a footer of 18 without padding give a
    // bottom of 100 + 28 + 88 + 18 = 234.
    sec.top = y;
    y += sec.padding + sec.header + sec.rowsHeight() + sec.footer;
    sec.bottom = y;
}

// An update that moves no row asks only the sections on screen (their
// headers, footers and rows on screen), those with rows of a fixed height
// and those with rows reloaded; the sections above the first that changed
// keep their places untouched, so a long table costs what its screen and its
// reloaded rows cost. Rows reloaded leave the headers and footers their
// measured heights (only fixed ones are asked again); an update without rows
// measures those on screen again.
void UITableView::updateKeptSections(size_t firstShown, size_t endShown) {
    // Walks the asked sections in order and shifts the runs between them as blocks. Take five
    // sections 100 high with only section 2 asked: placeUpTo(2) leaves 0 and 1 in place and sets y
    // to 200. If section 2 grows to 120, its bottom goes from 300 to 320, delta becomes 20, and
    // the last shiftSections moves 3 and 4 by 20.
    const auto& reloaded = m_core->reloadedInPlace();
    const bool supplementaryKept = !reloaded.empty();
    std::set<IndexPath> rowsAsked = reloaded;
    // The set is ordered by path, so a single iterator can follow the walk over the asked sections
    // below.
    for (const auto& entry : m_core->visible()) rowsAsked.insert(entry.first);
    std::vector<size_t> asked;
    asked.reserve(endShown - firstShown + m_sectionsWithFixedRows.size() + reloaded.size());
    auto fixed = m_sectionsWithFixedRows.begin();
    // Copied, since noteFixedRows edits m_sectionsWithFixedRows during the walk. Sections inside
    // the shown range are skipped here because the range is added whole; sort and unique then drop
    // what the reloaded paths repeat.
    for (; fixed != m_sectionsWithFixedRows.end() && *fixed < firstShown; ++fixed) asked.push_back(*fixed);
    for (size_t s = firstShown; s < endShown; ++s) asked.push_back(s);
    for (; fixed != m_sectionsWithFixedRows.end(); ++fixed)
        if (*fixed >= endShown) asked.push_back(*fixed);
    for (const auto& path : reloaded) asked.push_back(size_t(path.section));
    std::sort(asked.begin(), asked.end());
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    CGFloat y = m_tableHeaderView ? m_tableHeaderView->frame().height() : 0;
    // A table header that grew from 50 to 80 since the last pass gives a delta of 30 before any
    // section is asked, and the sections that are not asked move by it.
    CGFloat delta = m_sections.empty() ? 0 : y - m_sections.front().top;
    size_t placed = 0;
    // Sections [placed, end) are not asked: they move by what changed above them.
    auto placeUpTo = [&](size_t end) {
        if (end <= placed) return;
        shiftSections(placed, end, delta);
        y = m_sections[end - 1].bottom;
        placed = end;
    };
    auto nextShown = rowsAsked.begin();
    std::vector<size_t> shown;
    for (size_t s : asked) {
        placeUpTo(s);
        Section& sec = m_sections[s];
        const CGFloat bottomBefore = sec.bottom;
        sec.top = y;
        const bool supplementaryAsked = s >= firstShown && s < endShown;
        if (supplementaryAsked) {
            if (!supplementaryKept) {
                // Forgotten so that supplementaryHeight does not answer with the kept value.
                m_measuredHeights.erase(IndexPath(measuredHeaderRow, long(s)));
                m_measuredHeights.erase(IndexPath(measuredFooterRow, long(s)));
            }
            sec.header = supplementaryHeight(long(s), true, sec.headerEstimated);
            sec.padding = headerTopPadding(sec.header);
        }
        shown.clear();
        while (nextShown != rowsAsked.end() && size_t(nextShown->section) < s) ++nextShown;
        for (; nextShown != rowsAsked.end() && size_t(nextShown->section) == s; ++nextShown)
            shown.push_back(size_t(nextShown->row));
        updateKeptRows(sec, s, shown);
        if (supplementaryAsked) sec.footer = supplementaryHeight(long(s), false, sec.footerEstimated);
        placeSection(sec, y);
        // Taken from the whole section, a shift of its top included, so it replaces the earlier
        // delta instead of adding to it.
        delta = y - bottomBefore;
        placed = s + 1;
    }
    shiftSections(placed, m_sections.size(), delta);
}

void UITableView::computeGeometry(GeometryPass pass) {
    // Raised while the delegate and data source are asked: a layout they cause then returns from
    // tile instead of reading half-built sections. The former value is put back at the end, not
    // false, because a caller may have raised it already.
    const bool rebuilding = std::exchange(m_core->rebuilding, true);
    loadCountsIfNeeded();
    const auto& counts = m_core->counts();
    // The sections keep the shape of the counts they were built from: unless
    // the counts moved on since, there is nothing to compare.
    bool keepRows = pass == GeometryPass::keepRowHeights;
    if (keepRows && m_shapedByCounts != m_core->countsGeneration()) {
        // Counts that were loaded again but came out the same still keep the rows; one section of
        // a different length is enough for a full pass.
        keepRows = m_sections.size() == counts.size();
        for (size_t s = 0; keepRows && s < counts.size(); ++s)
            keepRows = m_sections[s].rowTop.size() == size_t(counts[s]);
    }
    m_shapedByCounts = m_core->countsGeneration();
    // Set before the work, so that a callback asking for rectForRow does not start the pass again,
    // and one that calls invalidateGeometry leaves the flag false for the next ensureGeometry. The
    // new generation makes a walk in progress stop.
    m_geometryValid = true;
    ++m_core->geometryGeneration;
    m_geometryWidth = bounds().size.width;
    if (keepRows) {
        // Kept, only the sections on screen (or holding a row on screen) ask
        // their headers and footers again; the others keep theirs, as their
        // self-sizing rows do.
        const auto& onScreen = m_core->visible();
        const CGRect visible = bounds();
        size_t firstShown = firstSectionEndingBelow(m_sections, visible.minY());
        size_t endShown = firstShown;
        while (endShown < m_sections.size() && m_sections[endShown].top < visible.maxY()) ++endShown;
        if (!onScreen.empty()) {
            // Cells may still be out for rows beyond the current bounds until the next tile
            // recycles them, so the range is widened to cover them. visible() is ordered by path,
            // so its first and last entries are enough.
            firstShown = std::min(firstShown, size_t(onScreen.begin()->first.section));
            endShown = std::max(endShown, size_t(onScreen.rbegin()->first.section) + 1);
        }
        updateKeptSections(firstShown, endShown);
    } else {
        // The shape changed after all. Rows keep their measured heights, but those of headers and
        // footers, stored at negative rows, are asked again.
        if (pass == GeometryPass::keepRowHeights)
            std::erase_if(m_measuredHeights, [](const auto& entry) { return entry.first.row < 0; });
        CGFloat y = m_tableHeaderView ? m_tableHeaderView->frame().height() : 0;
        // The option works only with a positive estimate on the table itself, which is the height
        // the waiting rows get; the delegate is not asked for estimates of them in this pass.
        const bool estimateUntilShown = m_rowsEstimatedUntilShown && m_estimatedRowHeight > 0;
        m_sections.assign(counts.size(), Section{});
        m_sectionsWithFixedRows.clear();
        for (size_t s = 0; s < counts.size(); ++s) {
            Section& sec = m_sections[s];
            sec.top = y;
            sec.header = supplementaryHeight(long(s), true, sec.headerEstimated);
            sec.padding = headerTopPadding(sec.header);
            const size_t rows = size_t(counts[s]);
            sec.rowTop.resize(rows);
            if (estimateUntilShown && m_measuredHeights.empty()) {
                // Nothing measured yet: every row waits at the estimate.
                sec.rowHeight.assign(rows, m_estimatedRowHeight);
                sec.rowAutomatic.assign(rows, true);
                sec.rowUnasked.assign(rows, true);
                // fixedRows stays empty and the section is not noted as having any; askRow adds
                // both once a row turns out to be fixed.
                placeRows(sec, 0);
                sec.footer = supplementaryHeight(long(s), false, sec.footerEstimated);
                placeSection(sec, y);
                continue;
            }
            sec.rowHeight.resize(rows);
            sec.rowAutomatic.resize(rows);
            sec.rowUnasked.resize(rows);
            for (size_t r = 0; r < rows; ++r) {
                // Placed at the estimate, a row is asked only once it shows;
                // one measured before is asked now, as it keeps its height.
                if (estimateUntilShown &&
                    (m_measuredHeights.empty() || !m_measuredHeights.count(IndexPath{long(r), long(s)}))) {
                    sec.rowAutomatic[r] = true;
                    sec.rowUnasked[r] = true;
                    sec.rowHeight[r] = m_estimatedRowHeight;
                    continue;
                }
                resolveRow(sec, s, r, false);
                if (!sec.rowAutomatic[r]) sec.fixedRows.push_back(r);
            }
            // Sections come in ascending order, so the list ends up sorted, as noteFixedRows needs
            // it.
            if (!sec.fixedRows.empty()) m_sectionsWithFixedRows.push_back(s);
            placeRows(sec, 0);
            sec.footer = supplementaryHeight(long(s), false, sec.footerEstimated);
            placeSection(sec, y);
        }
    }
    CGFloat y = m_sections.empty() ? (m_tableHeaderView ? m_tableHeaderView->frame().height() : 0)
                                   : m_sections.back().bottom;
    if (m_tableFooterView) y += m_tableFooterView->frame().height();
    const CGSize size{bounds().size.width, y};
    // Put back before setContentSize, which can move the offset and so reach tile through
    // didScroll; with the flag still up, that call would only ask for another layout.
    m_core->rebuilding = rebuilding;
    if (!(contentSize() == size)) setContentSize(size);
}

// Needs the counts loaded, which the callers see to first. Tapping row 5 of a section with 3 rows
// ends in Base::fatal with "Attempted to tap an out-of-bounds row (5) when there are only 3 rows
// in section 0."; a section that does not exist is reported as having 0 rows.
void UITableView::checkIndexPath(const IndexPath& indexPath, const char* what) const {
    const auto& counts = m_core->loadedCounts();
    const long sections = long(counts.size());
    if (indexPath.section < 0 || indexPath.section >= sections || indexPath.row < 0 ||
        indexPath.row >= counts[size_t(indexPath.section)]) {
        const long rows =
            indexPath.section >= 0 && indexPath.section < sections ? counts[size_t(indexPath.section)] : 0;
        Base::fatal(std::string("Attempted to ") + what + " an out-of-bounds row (" + str(indexPath.row) +
                    ") when there are only " + str(rows) + " rows in section " + str(indexPath.section) +
                    ".");
    }
}

// --- Visible window ---------------------------------------------------------------

bool UITableView::rowShows(const IndexPath& path, const CGRect& visible) const {
    if (path.section < 0 || size_t(path.section) >= m_sections.size() || path.row < 0 ||
        size_t(path.row) >= m_sections[size_t(path.section)].rowTop.size())
        return false;
    const Section& sec = m_sections[size_t(path.section)];
    const CGFloat top = sec.rowY(size_t(path.row));
    // Both comparisons are strict, so a row that only touches an edge is off screen: with the
    // screen from 100 to 700, a row from 56 to 100 and one starting at 700 are both out.
    return top + sec.rowHeight[size_t(path.row)] > visible.minY() && top < visible.maxY();
}

void UITableView::recycleRowsOffScreen(const CGRect& visible) {
    // A path that no longer exists in m_sections does not show either, so its cell is recycled
    // too.
    m_core->recycleVisibleUnless([&](const IndexPath& path) { return rowShows(path, visible); });
}

// A row, header or footer measured taller or shorter than its estimate moves
// everything below it: the section's rows from `row` on, its footer and the
// sections after it.
void UITableView::moveBelow(size_t s, size_t row, CGFloat delta) {
    if (delta == 0) return;
    Section& sec = m_sections[s];
    // Row tops are counted from the section's first row, so only this section needs a loop over
    // its rows; later sections carry theirs along when their top and bottom move.
    for (size_t below = row; below < sec.rowTop.size(); ++below) sec.rowTop[below] += delta;
    sec.bottom += delta;
    shiftSections(s + 1, m_sections.size(), delta);
}

void UITableView::shiftSections(size_t from, size_t to, CGFloat delta) {
    if (delta == 0) return;
    for (auto it = m_sections.begin() + std::ptrdiff_t(from), end = m_sections.begin() + std::ptrdiff_t(to);
         it != end; ++it) {
        it->top += delta;
        it->bottom += delta;
    }
}

void UITableView::takeRowHeight(const IndexPath& path, const UIView& cell, CGFloat height) {
    // Stores the height for later passes and notes the cell for measuresAsNoted, then moves what
    // follows: a row that goes from an estimate of 44 to 70 pushes the rows below it down by 26.
    m_measuredHeights[path] = height;
    noteMeasured(m_measuredCells, path, cell);
    Section& sec = m_sections[size_t(path.section)];
    const CGFloat delta = height - sec.rowHeight[size_t(path.row)];
    sec.rowHeight[size_t(path.row)] = height;
    moveBelow(size_t(path.section), size_t(path.row) + 1, delta);
}

void UITableView::takeSupplementaryHeight(size_t s, bool header, CGFloat height) {
    m_measuredHeights[IndexPath(header ? measuredHeaderRow : measuredFooterRow, long(s))] = height;
    Section& sec = m_sections[s];
    if (!header) {
        sec.footerEstimated = false;
        const CGFloat delta = height - sec.footer;
        sec.footer = height;
        // Passing the row count leaves the rows alone. The bottom grows with the footer, so
        // footerTop stays where it was: a footer that goes from 18 to 30 moves a bottom of 234 to
        // 246, and both 234 - 18 and 246 - 30 give 216.
        moveBelow(s, sec.rowTop.size(), delta);
        return;
    }
    sec.headerEstimated = false;
    // Padding is part of the difference because it comes and goes with the header: one that
    // shrinks to 0 loses both. The rows follow through rowsTop, so their own tops stay as they
    // are.
    const CGFloat before = sec.padding + sec.header;
    sec.header = height;
    sec.padding =
        height > 0 && m_sectionHeaderTopPadding != automaticDimension ? m_sectionHeaderTopPadding : 0;
    moveBelow(s, sec.rowTop.size(), sec.padding + sec.header - before);
}

bool UITableView::geometryMovedSince(unsigned long generation) const {
    // A callback may rebuild the sections or mark them invalid. Either way the indices and
    // references a walk took before no longer hold, and it has to start over.
    return generation != m_core->geometryGeneration || !m_geometryValid;
}

// An estimated header or footer on screen is measured; false when that
// changed the sections under the walk.
bool UITableView::measureSupplementaryIfShown(size_t s, bool header, const CGRect& visible,
                                              unsigned long generation) {
    const Section& sec = m_sections[s];
    const bool estimated = header ? sec.headerEstimated : sec.footerEstimated;
    const CGFloat top = header ? sec.headerTop() : sec.footerTop();
    const CGFloat height = header ? sec.header : sec.footer;
    if (!estimated || !(top + height > visible.minY() && top < visible.maxY())) return true;
    // This may ask the delegate for a view and so run outside code; the height is taken only if
    // the sections are still those of the walk.
    const CGFloat measured = resolveHeaderFooterHeight(long(s), header);
    if (geometryMovedSince(generation)) return false;
    takeSupplementaryHeight(s, header, measured);
    return true;
}

// A row on screen: a cell already shown is measured again when its height
// was forgotten; another is asked for, measured when unmeasured and shown.
// False when the sections changed under the walk.
bool UITableView::showRow(const IndexPath& path, unsigned long generation) {
    Section& sec = m_sections[size_t(path.section)];
    const size_t r = size_t(path.row);
    if (sec.rowUnasked[r]) {
        const CGFloat before = sec.rowHeight[r];
        // The row has waited at the table's estimate; its real kind and height must be known
        // before it can be decided whether to measure it.
        askRow(size_t(path.section), r);
        // Taller or shorter than its estimate, the row may have left the screen.
        if (sec.rowHeight[r] != before && !rowShows(path, bounds())) return true;
    }
    const bool unmeasured = sec.rowAutomatic[r] && !m_measuredHeights.count(path);
    auto& onScreen = m_core->visible();
    // A row that stays on screen across a change of width is measured
    // again at the new width.
    if (auto shown = onScreen.find(path); shown != onScreen.end()) {
        if (!unmeasured) return true;
        auto cell = shown->second;
        // Only the height is taken here; placeViews gives the cell its new frame after the walk.
        const CGFloat measured = measureCell(asCell(*cell));
        if (geometryMovedSince(generation)) return false;
        takeRowHeight(path, *cell, measured);
        return true;
    }
    auto ds = dataSource();
    if (!ds) return true;
    auto cell = ds->cellForRow(*this, path);
    if (!cell)
        Base::fatal("UITableView: the data source returned no cell for row " + Foundation::toString(path));
    const CGFloat measured = unmeasured && !geometryMovedSince(generation) ? measureCell(*cell) : 0;
    if (geometryMovedSince(generation)) {
        // The cell is not in visible() yet, so the recycling there would not find it. Back in the
        // pool it can serve the next walk; without an identifier it is dropped.
        if (!cell->reuseIdentifier().empty()) m_core->cells().enqueue(cell->reuseIdentifier(), cell);
        return false;
    }
    // Comes before the frame below, which reads the new height from the section.
    if (unmeasured) takeRowHeight(path, *cell, measured);
    // Entered before willDisplayCell, so a delegate that calls cellForRow from there gets this
    // cell.
    onScreen[path] = cell;
    // A cell brings no state of its row with it: selection is read from the core and editing from
    // the table.
    cell->setSelected(m_core->isSelected(path), false);
    cell->setEditing(m_editing, false);
    cell->setFrame(CGRect(0, m_sections[size_t(path.section)].rowY(r), bounds().size.width,
                          m_sections[size_t(path.section)].rowHeight[r]));
    if (auto d = delegate()) d->willDisplayCell(*this, *cell, path);
    if (cell->superview() != this) addSubview(cell);
    return true;
}

// From the top of the screen down, each row still unmeasured is measured as
// it comes in, so rows below the screen are never asked for. False when the
// sections changed under the walk.
bool UITableView::tileRows(const CGRect& visible, unsigned long generation) {
    // Sections are read again by index at each step, because a measured height moves what follows.
    // With estimates of 44, a screen of 600 seems to hold 14 rows; if they measure 200 each, the
    // walk stops after 3.
    for (size_t s = firstSectionEndingBelow(m_sections, visible.minY()); s < m_sections.size(); ++s) {
        if (geometryMovedSince(generation)) return false;
        if (m_sections[s].top >= visible.maxY()) break;
        if (!measureSupplementaryIfShown(s, true, visible, generation)) return false;
        for (size_t r = m_sections[s].firstRowEndingBelow(visible.minY()); r < m_sections[s].rowTop.size();
             ++r) {
            if (geometryMovedSince(generation)) return false;
            if (m_sections[s].rowY(r) >= visible.maxY()) break;
            const IndexPath path{long(r), long(s)};
            if (!rowShows(path, visible)) continue;
            if (!showRow(path, generation)) return false;
        }
        // willDisplayCell for the last row may have changed the table, so this is checked once
        // more before the section is read again.
        if (geometryMovedSince(generation)) return false;
        if (!measureSupplementaryIfShown(s, false, visible, generation)) return false;
    }
    return !geometryMovedSince(generation);
}

// Read from the last section's bottom, so it follows heights measured during the walk; tile then
// copies it into contentSize.
CGFloat UITableView::contentHeight() const {
    CGFloat height = m_sections.empty() ? (m_tableHeaderView ? m_tableHeaderView->frame().height() : 0)
                                        : m_sections.back().bottom;
    if (m_tableFooterView) height += m_tableFooterView->frame().height();
    return height;
}

void UITableView::placeSupplementaryViews(const CGRect& visible) {
    const CGFloat width = bounds().size.width;
    auto d = delegate();
    // Only sections that reach the screen can show a header or footer.
    const size_t firstShown = firstSectionEndingBelow(m_sections, visible.minY());
    size_t endShown = firstShown;
    while (endShown < m_sections.size() && m_sections[endShown].top < visible.maxY()) ++endShown;
    // Views of sections that left the screen are taken out of the table but stay in the maps, so
    // scrolling back shows the same view without asking the delegate for another.
    for (auto* views : {&m_headerViews, &m_footerViews}) {
        for (auto& [section, view] : *views) {
            const bool reaches = size_t(section) >= firstShown && size_t(section) < endShown;
            if (!reaches && view->superview() == this) view->removeFromSuperview();
        }
    }
    for (size_t s = firstShown; s < endShown; ++s) {
        const Section& sec = m_sections[s];
        for (bool header : {true, false}) {
            const CGRect rect(0, header ? sec.headerTop() : sec.footerTop(), width,
                              header ? sec.header : sec.footer);
            // A height of 0 does not count as in view, so no view is asked for there.
            const bool inView =
                rect.size.height > 0 && rect.maxY() > visible.minY() && rect.minY() < visible.maxY();
            auto& views = header ? m_headerViews : m_footerViews;
            if (!inView) {
                if (auto it = views.find(long(s)); it != views.end() && it->second->superview() == this) {
                    it->second->removeFromSuperview();
                }
                continue;
            }
            auto view = makeHeaderFooter(long(s), header);
            if (!view) continue;
            view->setFrame(rect);
            // The delegate is told only when the view enters the table, not on each pass while it
            // stays. The frame is set before that, so the delegate sees the final size.
            if (view->superview() != this) {
                if (d)
                    header ? d->willDisplayHeaderView(*this, *view, long(s))
                           : d->willDisplayFooterView(*this, *view, long(s));
                addSubview(view);
            }
        }
    }
}

// The rows left on screen by the last walk, the headers and footers on
// screen now, and the table's own header and footer take their frames.
void UITableView::placeViews(const CGRect& walked) {
    const CGFloat width = bounds().size.width;
    recycleRowsOffScreen(walked);
    for (auto& [path, cell] : m_core->visible()) {
        const Section& sec = m_sections[size_t(path.section)];
        const CGRect frame(0, sec.rowY(size_t(path.row)), width, sec.rowHeight[size_t(path.row)]);
        // Rows measured during the walk may have moved cells placed earlier. An equal frame is
        // left alone to save the layout a new one could cause.
        if (!(cell->frame() == frame)) cell->setFrame(frame);
    }
    placeSupplementaryViews(bounds());
    if (m_tableHeaderView)
        m_tableHeaderView->setFrame(CGRect(0, 0, width, m_tableHeaderView->frame().height()));
    if (m_tableFooterView) {
        const CGFloat top = m_sections.empty() ? (m_tableHeaderView ? m_tableHeaderView->frame().height() : 0)
                                               : m_sections.back().bottom;
        // The table's own footer follows the last section and takes the full width, but keeps the
        // height its owner gave it.
        m_tableFooterView->setFrame(CGRect(0, top, width, m_tableFooterView->frame().height()));
    }
}

// Brings the cells in line with the bounds: settle the geometry, return the cells that left, walk
// the rows in view, set the content size, and repeat if that moved the bounds. The views get their
// final frames once, after the loop.
void UITableView::tile() {
    // Setting the content size can scroll the table and so come back here from within. The loop
    // below picks such a move up itself by comparing the bounds.
    if (m_tiling) return;
    if (m_core->rebuilding) {
        // The pass that follows lays the rows out on the finished geometry.
        setNeedsLayout();
        return;
    }
    m_tiling = true;
    auto keep = sharedView();
    // Heights measured at another width no longer hold. A scroll can tile
    // before the pass that follows a resize: rows measured now are kept.
    // Rows laid out again at the new width (a turned phone) may end above the
    // offset, which then comes back to their end as after new rows.
    if (bounds().size.width != m_geometryWidth) {
        m_measuredHeights.clear();
        m_measuredCells.clear();
        m_measuredSupplementary.clear();
        m_geometryValid = false;
        m_rowsChanged = true;
    }
    // A new content size can move the screen (an offset past the end comes
    // back): the rows of the new place are laid out in turn.
    CGRect visible = bounds();
    // The limit of 16 ends the loop when callbacks change the table on each walk, or when size and
    // offset keep moving each other.
    for (int pass = 0; pass < 16; ++pass) {
        ensureGeometry();
        visible = bounds();
        const unsigned long generation = m_core->geometryGeneration;
        // Rows that left go back to the pool before the rows coming in are asked for.
        recycleRowsOffScreen(visible);
        // The sections changed under the walk: walk the new ones.
        if (!tileRows(visible, generation)) continue;
        // Rows pushed below the screen by taller rows above them.
        recycleRowsOffScreen(visible);
        const CGSize size{bounds().size.width, contentHeight()};
        if (!(contentSize() == size)) setContentSize(size);
        if (bounds() == visible) break;
    }
    // The last walk may have ended with the geometry marked invalid, and placeViews reads
    // m_sections by the paths of the visible cells.
    ensureGeometry();
    placeViews(visible);
    m_tiling = false;
}

void UITableView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    // The bounds move with the offset, so the background stays with the screen and does not scroll
    // away.
    if (m_backgroundView) m_backgroundView->setFrame(bounds());
    tile();
    // m_rowsChanged stays set, so the layout that tile has asked for still brings the offset back.
    if (m_core->rebuilding) return;
    // New rows (a reload or an update) may end above an offset chosen for
    // the old ones: the offset comes back to their end, and the rows it
    // brings on screen are measured in turn, which may move the end again.
    // Rows whose estimates give way to measured heights while scrolling move
    // nothing: the end they give is not yet known.
    if (!m_rowsChanged || isTracking() || isDragging() || isDecelerating()) return;
    m_rowsChanged = false;
    // The loop stops once returnOffsetWithinContent has nothing more to correct, or after 16
    // rounds.
    for (int pass = 0; pass < 16 && returnOffsetWithinContent(); ++pass) tile();
}

void UITableView::didScroll() {
    UIScrollView::didScroll();
    // Tiles at once, so the rows are there in the same step as the scroll. While the counts are
    // not loaded or the geometry is invalid, that is left to the next layout, and a scroll alone
    // does not set off a geometry pass here.
    if (m_core->isLoaded() && m_geometryValid) tile();
}

// --- Geometry queries -----------------------------------------------------------

CGRect UITableView::rectForSection(long section) {
    // The rect queries settle the geometry first, so they may ask the delegate for heights. Rows
    // not yet shown answer with their estimates, and a rect can change once they are measured.
    ensureGeometry();
    if (section < 0 || size_t(section) >= m_sections.size()) return CGRect::zero();
    const Section& sec = m_sections[size_t(section)];
    // Includes the padding above the header, which rectForHeader leaves out.
    return CGRect(0, sec.top, bounds().size.width, sec.bottom - sec.top);
}

CGRect UITableView::rectForRow(const IndexPath& indexPath) {
    ensureGeometry();
    if (indexPath.section < 0 || size_t(indexPath.section) >= m_sections.size()) return CGRect::zero();
    const Section& sec = m_sections[size_t(indexPath.section)];
    if (indexPath.row < 0 || size_t(indexPath.row) >= sec.rowTop.size()) return CGRect::zero();
    return CGRect(0, sec.rowY(size_t(indexPath.row)), bounds().size.width,
                  sec.rowHeight[size_t(indexPath.row)]);
}

CGRect UITableView::rectForHeader(long section) {
    ensureGeometry();
    if (section < 0 || size_t(section) >= m_sections.size()) return CGRect::zero();
    const Section& sec = m_sections[size_t(section)];
    return CGRect(0, sec.headerTop(), bounds().size.width, sec.header);
}

CGRect UITableView::rectForFooter(long section) {
    ensureGeometry();
    if (section < 0 || size_t(section) >= m_sections.size()) return CGRect::zero();
    const Section& sec = m_sections[size_t(section)];
    return CGRect(0, sec.footerTop(), bounds().size.width, sec.footer);
}

std::optional<IndexPath> UITableView::indexPathForRow(CGPoint point) {
    ensureGeometry();
    // A row owns its top edge but not its bottom one, and only the height of the point counts.
    // With a header of 28 at the top and rows of 44, y = 72 is the first point of row 1 (28 + 44),
    // while y = 10 lies in the header and gives nullopt.
    for (size_t s = firstSectionEndingBelow(m_sections, point.y); s < m_sections.size(); ++s) {
        const Section& sec = m_sections[s];
        if (point.y < sec.top) break;
        for (size_t r = sec.firstRowEndingBelow(point.y); r < sec.rowTop.size(); ++r) {
            if (point.y < sec.rowY(r)) break;
            if (point.y < sec.rowY(r) + sec.rowHeight[r]) return IndexPath(long(r), long(s));
        }
    }
    return std::nullopt;
}

std::vector<IndexPath> UITableView::indexPathsForRows(const CGRect& rect) {
    ensureGeometry();
    std::vector<IndexPath> found;
    // Goes through all sections, and only the vertical extent of `rect` counts. A rect that merely
    // touches a row's edge does not take that row.
    for (size_t s = 0; s < m_sections.size(); ++s) {
        const Section& sec = m_sections[s];
        for (size_t r = sec.firstRowEndingBelow(rect.minY());
             r < sec.rowTop.size() && sec.rowY(r) < rect.maxY(); ++r) {
            if (sec.rowY(r) + sec.rowHeight[r] > rect.minY()) found.emplace_back(long(r), long(s));
        }
    }
    return found;
}

std::shared_ptr<UITableViewCell> UITableView::cellForRow(const IndexPath& indexPath) const {
    return asCell(m_core->cell(indexPath));
}

std::optional<IndexPath> UITableView::indexPathForCell(const UITableViewCell& cell) const {
    return m_core->indexPath(cell);
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const {
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (const auto& entry : m_core->visible()) cells.push_back(asCell(entry.second));
    return cells;
}

std::vector<IndexPath> UITableView::indexPathsForVisibleRows() const {
    return m_core->visiblePaths();
}

UIView* UITableView::headerView(long section) const {
    auto it = m_headerViews.find(section);
    // A view kept in the map while off screen does not count; only one that is in the table now is
    // returned.
    return it != m_headerViews.end() && it->second->superview() == this ? it->second.get() : nullptr;
}

UIView* UITableView::footerView(long section) const {
    auto it = m_footerViews.find(section);
    return it != m_footerViews.end() && it->second->superview() == this ? it->second.get() : nullptr;
}

void UITableView::scrollToRow(const IndexPath& indexPath, UITableViewScrollPosition position, bool animated) {
    ensureGeometry();
    checkIndexPath(indexPath, "scroll the table view to");
    const CGRect row = rectForRow(indexPath);
    const UIEdgeInsets insets = adjustedContentInset();
    const CGFloat height = bounds().size.height;
    const CGFloat current = contentOffset().y;
    CGFloat y = current;
    // With a screen 600 high, insets of 0 and 34 and a row from 880 to 924, top gives 880 and
    // bottom 924 - 600 + 34 = 358, which ends the row just above the bottom inset. Middle centres
    // it in the 566 points left between the insets: 902 - 283 = 619.
    const CGFloat top = row.minY() - insets.top;
    const CGFloat bottom = row.maxY() - height + insets.bottom;
    switch (position) {
        case UITableViewScrollPosition::top:
            y = top;
            break;
        case UITableViewScrollPosition::middle:
            y = row.midY() - insets.top - (height - insets.vertical()) / 2;
            break;
        case UITableViewScrollPosition::bottom:
            y = bottom;
            break;
        case UITableViewScrollPosition::none:
            // Moves as little as it can: a row above comes to the top edge, one below to the
            // bottom edge, and one fully in view leaves the offset alone.
            if (top < current) {
                y = top;
            } else if (bottom > current) {
                y = bottom;
            }
            break;
    }
    // Rows near either end of the content cannot reach the asked position, so the offset stops at
    // its limit.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

// --- Updates ------------------------------------------------------------------------

void UITableView::beginUpdates() {
    m_core->beginUpdates();
}

void UITableView::endUpdates() {
    // The core says when the updates are to be applied; until then the edits only wait in
    // pending().
    if (m_core->endUpdates()) commitUpdates();
}

void UITableView::performBatchUpdates(const std::function<void()>& updates,
                                      std::function<void(bool)> completion) {
    beginUpdates();
    if (updates) updates();
    // Added before endUpdates, which may commit right away and needs the completion in place by
    // then.
    m_core->addCompletion(std::move(completion));
    endUpdates();
}

void UITableView::reloadRows(const std::vector<IndexPath>& indexPaths, UITableViewRowAnimation) {
    // Each edit only notes itself in pending() between its own begin and end, so a lone call and
    // one inside performBatchUpdates take the same way to commitUpdates.
    beginUpdates();
    m_core->pending().reloadedRows.insert(indexPaths.begin(), indexPaths.end());
    endUpdates();
}
void UITableView::reloadSections(const IndexSet& sections, UITableViewRowAnimation) {
    beginUpdates();
    m_core->pending().reloadedSections.insert(sections.begin(), sections.end());
    endUpdates();
}
void UITableView::insertRows(const std::vector<IndexPath>& indexPaths, UITableViewRowAnimation) {
    beginUpdates();
    m_core->pending().insertedRows.insert(indexPaths.begin(), indexPaths.end());
    endUpdates();
}
void UITableView::deleteRows(const std::vector<IndexPath>& indexPaths, UITableViewRowAnimation) {
    beginUpdates();
    m_core->pending().deletedRows.insert(indexPaths.begin(), indexPaths.end());
    endUpdates();
}
void UITableView::insertSections(const IndexSet& sections, UITableViewRowAnimation) {
    beginUpdates();
    m_core->pending().insertedSections.insert(sections.begin(), sections.end());
    endUpdates();
}
void UITableView::deleteSections(const IndexSet& sections, UITableViewRowAnimation) {
    beginUpdates();
    m_core->pending().deletedSections.insert(sections.begin(), sections.end());
    endUpdates();
}
void UITableView::moveRow(const IndexPath& from, const IndexPath& to) {
    beginUpdates();
    m_core->pending().moves.emplace_back(from, to);
    endUpdates();
}
void UITableView::moveSection(long section, long newSection) {
    beginUpdates();
    m_core->pending().movedSections.emplace_back(section, newSection);
    endUpdates();
}

void UITableView::commitUpdates() {
    // Takes one of two ways. When applyUnchangedUpdate answers true, no row moved and the geometry
    // is mended; otherwise applyUpdates gives a map from old to new paths and the whole geometry
    // is computed again. Both ways tile before finishUpdates, so the rows are laid out by the time
    // the update ends.
    auto keep = sharedView();
    if (m_core->applyUnchangedUpdate()) {
        // Heights changed or rows reloaded in place, no row moved: the rows
        // on screen and those reloaded are measured again and only the rows
        // below a changed one move.
        for (const auto& path : m_core->reloadedInPlace()) {
            m_measuredHeights.erase(path);
            m_measuredCells.erase(path);
        }
        // The sections can be mended only if they were valid, are not being rebuilt and were made
        // at the present width; otherwise the geometry starts over.
        const bool kept = m_geometryValid && !m_core->rebuilding && bounds().size.width == m_geometryWidth;
        // Rows reloaded say nothing of their sections: the headers and
        // footers stay as they are, views and heights. An update without
        // rows makes those on screen again, as a whole pass does.
        if (!kept || m_core->reloadedInPlace().empty()) recycleSupplementaryViews();
        // Kept, the geometry pass forgets the measured headers and footers
        // it asks again.
        if (!kept) std::erase_if(m_measuredHeights, [](const auto& entry) { return entry.first.row < 0; });
        std::map<IndexPath, MeasuredCell> unchanged;
        for (const auto& [path, cell] : m_core->visible()) {
            // A cell on screen whose inputs have not changed keeps its height. The others lose
            // theirs, which makes showRow measure them again in the tile below. Notes for rows off
            // screen are dropped as well.
            if (m_measuredHeights.count(path) && measuresAsNoted(m_measuredCells, path, *cell)) {
                unchanged.emplace(path, m_measuredCells.at(path));
            } else {
                m_measuredHeights.erase(path);
            }
        }
        m_measuredCells = std::move(unchanged);
        m_rowsChanged = true;
        if (kept) {
            computeGeometry(GeometryPass::keepRowHeights);
            setNeedsLayout();
        } else {
            invalidateGeometry();
        }
        tile();
        m_core->finishUpdates();
        return;
    }
    const auto moved = m_core->applyUpdates();
    // Measured heights go with their rows; the sections' views are made again.
    std::map<IndexPath, CGFloat> heights;
    for (const auto& [path, h] : m_measuredHeights) {
        // If a row inserted above moves row 2 to row 3, the height stored for row 2 is now stored
        // for row 3. A path the map does not name loses its height.
        if (auto it = moved.find(path); it != moved.end()) heights[it->second] = h;
    }
    recycleSupplementaryViews();
    // As on the platform, an update measures the rows on screen again: a
    // self-sizing row whose content grew (a page that measured itself) takes
    // its new height.
    for (const auto& [path, cell] : m_core->visible()) heights.erase(path);
    m_measuredHeights = std::move(heights);
    m_measuredCells.clear();
    m_measuredSupplementary.clear();
    m_rowsChanged = true;
    invalidateGeometry();
    tile();
    m_core->finishUpdates();
}

// --- Selection and editing -------------------------------------------------------

void UITableView::setAllowsMultipleSelection(bool on) {
    m_allowsMultipleSelection = on;
    if (!on) m_core->keepFirstSelected();
}

void UITableView::selectRow(const std::optional<IndexPath>& indexPath, bool animated,
                            UITableViewScrollPosition position) {
    loadCountsIfNeeded();
    const bool multiple = m_editing ? m_allowsMultipleSelectionDuringEditing : m_allowsMultipleSelection;
    // Single selection clears the other rows first, and a missing path clears the selection even
    // when several rows are allowed. The delegate's select and deselect methods are not called
    // from here; simulateTapRow does that.
    if (!indexPath || !multiple) {
        m_core->deselectAll();
    }
    if (!indexPath) return;
    checkIndexPath(*indexPath, "select");
    m_core->setSelected(*indexPath, true);
    if (position != UITableViewScrollPosition::none) scrollToRow(*indexPath, position, animated);
}

void UITableView::deselectRow(const IndexPath& indexPath, bool) {
    m_core->setSelected(indexPath, false);
}

std::optional<IndexPath> UITableView::indexPathForSelectedRow() const {
    if (m_core->selected().empty()) return std::nullopt;
    return *m_core->selected().begin();
}

std::vector<IndexPath> UITableView::indexPathsForSelectedRows() const {
    return {m_core->selected().begin(), m_core->selected().end()};
}

void UITableView::setEditing(bool editing, bool animated) {
    if (m_editing == editing) return;
    m_editing = editing;
    // Only the cells on screen need telling; later ones get the state in showRow.
    for (auto& [path, cell] : m_core->visible()) asCell(*cell).setEditing(editing, animated);
}

// Plays a whole tap: highlight on and off, then selection, where the delegate can refuse before
// the highlight and again before the selection. With multiple selection a tap on a selected row
// deselects it; otherwise the other rows are deselected before this one is selected. The result is
// true only when the selection step was carried out.
bool UITableView::simulateTapRow(const IndexPath& indexPath) {
    loadCountsIfNeeded();
    checkIndexPath(indexPath, "tap");
    // Multiple selection while editing selects rows by itself (the editing
    // circles), as on the platform.
    const bool selectable = m_editing
                                ? (m_allowsSelectionDuringEditing || m_allowsMultipleSelectionDuringEditing)
                                : m_allowsSelection;
    if (!selectable) return false;
    auto keep = sharedView();
    auto d = delegate();
    if (d && !d->shouldHighlightRow(*this, indexPath)) return false;
    if (auto cell = cellForRow(indexPath)) cell->setHighlighted(true, false);
    if (d) d->didHighlightRow(*this, indexPath);
    // Looked up again, as didHighlightRow may have reloaded the table and left another cell, or
    // none, at this path.
    if (auto cell = cellForRow(indexPath)) cell->setHighlighted(false, false);
    if (d) d->didUnhighlightRow(*this, indexPath);

    const bool multiple = m_editing ? m_allowsMultipleSelectionDuringEditing : m_allowsMultipleSelection;
    if (multiple && m_core->isSelected(indexPath)) {
        auto target = d ? d->willDeselectRow(*this, indexPath) : std::optional<IndexPath>(indexPath);
        if (!target) return false;
        m_core->setSelected(*target, false);
        if (d) d->didDeselectRow(*this, *target);
        return true;
    }
    auto target = d ? d->willSelectRow(*this, indexPath) : std::optional<IndexPath>(indexPath);
    // willSelectRow may have named another row, so the target and not indexPath is used from here
    // on.
    if (!target) return false;
    if (!multiple) {
        // Loops over a copy, because setSelected changes the core's set. A row whose deselection
        // the delegate refuses stays selected beside the new one.
        for (auto other : std::set<IndexPath>(m_core->selected())) {
            if (other == *target) continue;
            auto deselect = d ? d->willDeselectRow(*this, other) : std::optional<IndexPath>(other);
            if (!deselect) continue;
            m_core->setSelected(*deselect, false);
            if (d) d->didDeselectRow(*this, *deselect);
        }
    }
    // In single selection a second tap on the selected row comes through here too and reports
    // didSelectRow again.
    m_core->setSelected(*target, true);
    if (d) d->didSelectRow(*this, *target);
    return true;
}

// The delegate's own configuration wins, on either side. The Delete fallback exists only for
// trailing swipes on editable rows whose style is delete_; in other cases the answer is null.
std::shared_ptr<UISwipeActionsConfiguration> UITableView::simulateSwipe(const IndexPath& indexPath,
                                                                        bool trailing) {
    loadCountsIfNeeded();
    checkIndexPath(indexPath, "swipe");
    auto d = delegate();
    auto ds = dataSource();
    if (d) {
        if (auto configuration = trailing ? d->trailingSwipeActionsConfiguration(*this, indexPath)
                                          : d->leadingSwipeActionsConfiguration(*this, indexPath)) {
            return configuration;
        }
    }
    // Without its own actions an editable row offers Delete.
    if (!trailing || !ds || !ds->canEditRow(*this, indexPath)) return nullptr;
    const auto style = d ? d->editingStyleForRow(*this, indexPath) : UITableViewCellEditingStyle::delete_;
    if (style != UITableViewCellEditingStyle::delete_) return nullptr;
    // Weak, so a configuration that someone keeps does not keep the table alive. Once the table is
    // gone the action completes with false.
    std::weak_ptr<UIView> weak = sharedView();
    auto action = std::make_shared<UIContextualAction>(
        UIContextualActionStyle::destructive, "Delete",
        [weak, indexPath](UIContextualAction&, UIView&, std::function<void(bool)> completion) {
            auto table = std::static_pointer_cast<UITableView>(weak.lock());
            const bool done = table && table->simulateDelete(indexPath);
            completion(done);
        });
    return std::make_shared<UISwipeActionsConfiguration>(
        std::vector<std::shared_ptr<UIContextualAction>>{action});
}

// Asks about the row and its style again, since the action can run long after the swipe that
// offered it. The table removes nothing itself: commitEditingStyle has to change the data and
// report it with deleteRows, and true only means that it was called.
bool UITableView::simulateDelete(const IndexPath& indexPath) {
    auto ds = dataSource();
    if (!ds || !ds->canEditRow(*this, indexPath)) return false;
    auto d = delegate();
    const auto style = d ? d->editingStyleForRow(*this, indexPath) : UITableViewCellEditingStyle::delete_;
    if (style != UITableViewCellEditingStyle::delete_) return false;
    ds->commitEditingStyle(*this, UITableViewCellEditingStyle::delete_, indexPath);
    return true;
}

bool UITableView::simulateMove(const IndexPath& from, const IndexPath& to) {
    auto ds = dataSource();
    if (!ds || !ds->canMoveRow(*this, from)) return false;
    // The data moves first, so that what the update in moveRow reads from the data source is
    // already the new order.
    ds->moveRow(*this, from, to);
    moveRow(from, to);
    return true;
}

std::vector<std::string> UITableView::debugAttributes() const {
    auto attributes = UIScrollView::debugAttributes();
    long rows = 0;
    // Sums the counts the core has loaded, so sections of 3 and 4 rows print rows=7 however few of
    // them are on screen.
    for (long count : m_core->loadedCounts()) rows += count;
    attributes.push_back("rows=" + std::to_string(rows));
    attributes.push_back("visibleRows=" + std::to_string(m_core->visible().size()));
    return attributes;
}

std::string UITableView::className() const {
    return "UITableView";
}

}  // namespace UIKit
