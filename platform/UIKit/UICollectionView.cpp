/*
 * Shows a data source's items through a pluggable layout, keeping views only for what intersects
 * the bounds. The data source gives counts and views, the layout gives frames, and a ListViewCore
 * holds the reuse pools, visible cells, selection and pending edits. Data flows counts first, then
 * layout preparation, then content size, then tiling, so anything that changes an earlier stage
 * must invalidate it before the next pass. Reloads, edits and scrolling all end in the same tiling
 * pass. Right-to-left mirroring is applied only on the way out of the layout, so layouts work in
 * left-to-right coordinates.
 */
#include "UIKit/UICollectionView.h"

#include "Base/Fatal.h"
#include "Foundation/RunLoop.h"
#include "UIKit/ListViewCore.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIContextMenuConfiguration.h"
#include "UIKit/UIGestureRecognizer.h"

#include <algorithm>

namespace UIKit {

namespace {

// The layout's answers in the view's own space: a layout that flips in the
// opposite direction is laid out left to right and mirrored here.
bool collectionFlips(const UICollectionView& view) {
    // Both must hold: a layout that declines to flip keeps its own coordinates even in a
    // right-to-left view.
    return view.collectionViewLayout()->flipsHorizontallyInOppositeLayoutDirection() &&
           view.effectiveUserInterfaceLayoutDirection() == UIUserInterfaceLayoutDirection::rightToLeft;
}

// Mirrors a frame across the content width. With a width of 320, a frame at x 10 and 100 wide has
// maxX 110 and lands at x 210. Applying it twice gives the first frame back, which is why the same
// function also converts a query rectangle into layout space.
UICollectionViewLayoutAttributes collectionFlipped(const UICollectionView& view,
                                                   UICollectionViewLayoutAttributes attributes) {
    if (!collectionFlips(view)) return attributes;
    // The wider of content and view is the mirror axis, so content narrower than the view hugs the
    // right edge: with content 200 and bounds 320, an item at x 0 and 100 wide moves to x 220.
    const CGFloat width =
        std::max(view.collectionViewLayout()->collectionViewContentSize().width, view.bounds().width());
    attributes.frame.origin.x = width - attributes.frame.maxX();
    return attributes;
}

// Empty when the layout has no attributes for the item; callers then leave the frame as it is.
std::optional<UICollectionViewLayoutAttributes> collectionItemAttributes(const UICollectionView& view,
                                                                         const IndexPath& indexPath) {
    auto attributes = view.collectionViewLayout()->layoutAttributesForItem(indexPath);
    if (!attributes) return std::nullopt;
    return collectionFlipped(view, *attributes);
}

std::optional<UICollectionViewLayoutAttributes> collectionSupplementaryAttributes(
    const UICollectionView& view, const std::string& kind, const IndexPath& indexPath) {
    auto attributes = view.collectionViewLayout()->layoutAttributesForSupplementaryView(kind, indexPath);
    if (!attributes) return std::nullopt;
    return collectionFlipped(view, *attributes);
}

std::vector<UICollectionViewLayoutAttributes> collectionAttributesIn(const UICollectionView& view,
                                                                     const CGRect& rect) {
    const auto& layout = *view.collectionViewLayout();
    if (!collectionFlips(view)) return layout.layoutAttributesForElements(rect);
    // The rectangle is asked in the layout's own, unmirrored space.
    UICollectionViewLayoutAttributes area;
    // The attributes object here only carries the rectangle through the mirroring. In a 320 wide
    // space, a query for x 0 to 100 becomes 220 to 320, and the frames found there are mirrored
    // back.
    area.frame = rect;
    auto found = layout.layoutAttributesForElements(collectionFlipped(view, area).frame);
    for (auto& attributes : found) attributes = collectionFlipped(view, attributes);
    return found;
}

}  // namespace

// --- Protocol defaults ----------------------------------------------------------

UICollectionViewDataSource::~UICollectionViewDataSource() = default;
// A data source that doesn't override this has one section, while a view with no data source at
// all has none (see makeCore).
long UICollectionViewDataSource::numberOfSections(UICollectionView&) { return 1; }
std::shared_ptr<UICollectionReusableView> UICollectionViewDataSource::viewForSupplementaryElement(UICollectionView&,
                                                                                                  const std::string&,
                                                                                                  const IndexPath&) {
    // Null means no view for this element: tile() skips it and asks again on its next pass.
    return nullptr;
}
bool UICollectionViewDataSource::canMoveItem(UICollectionView&, const IndexPath&) { return false; }
void UICollectionViewDataSource::moveItem(UICollectionView&, const IndexPath&, const IndexPath&) {}

UICollectionViewDelegate::~UICollectionViewDelegate() = default;
// The permission questions default to true, so a delegate that overrides none of them leaves
// selection working just as it does without a delegate.
bool UICollectionViewDelegate::shouldHighlightItem(UICollectionView&, const IndexPath&) { return true; }
bool UICollectionViewDelegate::shouldSelectItem(UICollectionView&, const IndexPath&) { return true; }
void UICollectionViewDelegate::didSelectItem(UICollectionView&, const IndexPath&) {}
bool UICollectionViewDelegate::shouldDeselectItem(UICollectionView&, const IndexPath&) { return true; }
void UICollectionViewDelegate::didDeselectItem(UICollectionView&, const IndexPath&) {}
void UICollectionViewDelegate::willDisplayCell(UICollectionView&, UICollectionViewCell&, const IndexPath&) {}
void UICollectionViewDelegate::didEndDisplayingCell(UICollectionView&, UICollectionViewCell&, const IndexPath&) {}
void UICollectionViewDelegate::willDisplaySupplementaryView(UICollectionView&, UICollectionReusableView&,
                                                            const std::string&, const IndexPath&) {}
std::shared_ptr<UIContextMenuConfiguration> UICollectionViewDelegate::contextMenuConfiguration(UICollectionView&,
                                                                                             const IndexPath&, CGPoint) {
    return nullptr;
}

UICollectionViewDelegateFlowLayout::~UICollectionViewDelegateFlowLayout() = default;
// The flow delegate's defaults hand back the layout's own properties, so a delegate may override
// one measure and leave the rest to the layout.
CGSize UICollectionViewDelegateFlowLayout::sizeForItem(UICollectionView&, UICollectionViewFlowLayout& layout,
                                                       const IndexPath&) {
    const CGSize estimated = layout.estimatedItemSize();
    // The estimate counts only when both sides are positive: an estimate of 100 by 0 falls back to
    // itemSize().
    return estimated.width > 0 && estimated.height > 0 ? estimated : layout.itemSize();
}
UIEdgeInsets UICollectionViewDelegateFlowLayout::insetForSection(UICollectionView&, UICollectionViewFlowLayout& layout,
                                                                 long) {
    return layout.sectionInset();
}
CGFloat UICollectionViewDelegateFlowLayout::minimumLineSpacingForSection(UICollectionView&,
                                                                         UICollectionViewFlowLayout& layout, long) {
    return layout.minimumLineSpacing();
}
CGFloat UICollectionViewDelegateFlowLayout::minimumInteritemSpacingForSection(UICollectionView&,
                                                                              UICollectionViewFlowLayout& layout, long) {
    return layout.minimumInteritemSpacing();
}
CGSize UICollectionViewDelegateFlowLayout::referenceSizeForHeader(UICollectionView&, UICollectionViewFlowLayout& layout,
                                                                  long) {
    return layout.headerReferenceSize();
}
CGSize UICollectionViewDelegateFlowLayout::referenceSizeForFooter(UICollectionView&, UICollectionViewFlowLayout& layout,
                                                                  long) {
    return layout.footerReferenceSize();
}

// --- Collection view ------------------------------------------------------------

namespace {
UICollectionViewCell& asCell(UIView& view) {
    // The cast is unchecked. It relies on the core's cells coming from a CellFactory or from the
    // data source's cellForItem, not from the supplementary pool.
    return static_cast<UICollectionViewCell&>(view);
}
// A null pointer stays null, which lets cellForItem answer null for an item that has no cell on
// screen.
std::shared_ptr<UICollectionViewCell> asCell(const std::shared_ptr<UIView>& view) {
    return std::static_pointer_cast<UICollectionViewCell>(view);
}
}  // namespace

// Builds the core with hooks that know about cells, the data source and the delegate, so the core
// itself can work on plain views. It runs in the constructor's initializer list, so it may only
// capture the reference; the view's members must not be read here outside the lambdas.
ListViewCore* UICollectionView::makeCore(UICollectionView& collection) {
    ListViewCore::Hooks hooks;
    hooks.numberOfSections = [&collection] {
        auto ds = collection.dataSource();
        // The data source is held weakly and may be gone; the counts are then zero, not an error.
        return ds ? ds->numberOfSections(collection) : 0;
    };
    hooks.numberOfItems = [&collection](long section) {
        auto ds = collection.dataSource();
        return ds ? ds->numberOfItems(collection, section) : 0;
    };
    hooks.reuseIdentifier = [](const UIView& cell) {
        return static_cast<const UICollectionViewCell&>(cell).reuseIdentifier();
    };
    hooks.prepareForReuse = [](UIView& cell) { asCell(cell).prepareForReuse(); };
    hooks.markSelected = [](UIView& cell, bool selected) { asCell(cell).setSelected(selected); };
    // The delegate hears of the cell's end while its selected and highlighted state is still as it
    // was shown. Both are cleared afterwards so that the next item to use the cell doesn't inherit
    // them.
    hooks.willRecycle = [&collection](const IndexPath& indexPath, UIView& view) {
        auto& cell = asCell(view);
        if (auto d = collection.delegate()) d->didEndDisplayingCell(collection, cell, indexPath);
        cell.setSelected(false);
        cell.setHighlighted(false);
    };
    return new ListViewCore(std::move(hooks), "item", "collection view", "UICollectionView");
}

UICollectionView::UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout)
    : UIScrollView(frame), m_core(makeCore(*this)) {
    setSizesContentByConstraints(false);
    // This check has to come before setCollectionViewLayout, which quietly ignores null. Past this
    // point m_layout is non-null, and most methods use it without testing.
    Base::precondition(layout != nullptr, "UICollectionView must be initialized with a non-nil layout parameter");
    setCollectionViewLayout(std::move(layout));
    // A touch takes the same route as simulateTapItem, so real and simulated taps ask the delegate
    // the same questions. A tap between items finds no path and does nothing.
    addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& tap) {
        if (auto path = indexPathForItem(tap.location(this))) simulateTapItem(*path);
    }));
}

// The layout is shared and can outlive the view, so its plain pointer back must be cleared here.
UICollectionView::~UICollectionView() {
    if (m_layout) m_layout->m_collectionView = nullptr;
}

// Keeps the link between view and layout two-way: the old layout is detached before the new one is
// attached, which also makes passing the current layout again work. A null layout is ignored,
// keeping m_layout non-null.
void UICollectionView::setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout, bool) {
    if (!layout) return;
    if (m_layout) m_layout->m_collectionView = nullptr;
    m_layout = std::move(layout);
    m_layout->m_collectionView = this;
    m_layout->invalidateLayout();
}

// Counts and layout both derive from the old data source, so both are dropped. New cells come with
// the next layout pass; those on screen are not recycled here, unlike in reloadData.
void UICollectionView::setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    m_core->invalidateCounts();
    m_layout->invalidateLayout();
    itemsChanged();
}

// The pointer is kept twice, typed here for item callbacks and in the base class for scrolling
// ones. The layout is invalidated because a flow delegate can supply sizes, insets and spacing.
void UICollectionView::setDelegate(std::weak_ptr<UICollectionViewDelegate> delegate) {
    m_delegate = delegate;
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(delegate));
    m_layout->invalidateLayout();
}

void UICollectionView::registerCell(CellFactory factory, const std::string& reuseIdentifier) {
    // The pool stores plain UIView pointers, so the typed factory is wrapped to convert its
    // result.
    m_core->cells().registerFactory(reuseIdentifier, [factory = std::move(factory)](const std::string& id) {
        return std::shared_ptr<UIView>(factory(id));
    });
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                                            const IndexPath& indexPath) {
    auto cell = asCell(m_core->dequeueCell(
        reuseIdentifier, "could not dequeue a view of kind: UICollectionElementKindCell with identifier "));
    // The cell already has its item's frame when the data source starts to fill it. With no
    // attributes for the path, it keeps the frame it came with.
    if (auto attributes = collectionItemAttributes(*this, indexPath)) cell->setFrame(attributes->frame);
    return cell;
}

void UICollectionView::dequeueTypeMismatch(const std::string& identifier) {
    Base::fatal("UICollectionView: the cell registered as " + identifier + " is not of class " + identifier);
}

// Supplementary pools are keyed by kind and identifier joined with a slash, so one identifier can
// serve both headers and footers with different factories. recycleSupplementary depends on this
// form.
void UICollectionView::registerSupplementaryView(SupplementaryFactory factory, const std::string& kind,
                                                 const std::string& reuseIdentifier) {
    m_core->supplementary().registerFactory(kind + "/" + reuseIdentifier,
                                            [factory = std::move(factory)](const std::string& id) {
                                                return std::shared_ptr<UIView>(factory(id));
                                            });
}

std::shared_ptr<UICollectionReusableView> UICollectionView::dequeueReusableSupplementaryView(
    const std::string& kind, const std::string& reuseIdentifier, const IndexPath& indexPath) {
    const std::string key = kind + "/" + reuseIdentifier;
    // Checked before the pool is used, so that the error names the kind and identifier separately,
    // not the joined key.
    if (!m_core->supplementary().isRegistered(key)) {
        Base::fatal("could not dequeue a view of kind: " + kind + " with identifier " + reuseIdentifier +
                    " - must register a nib or a class for the identifier or connect a prototype cell in a storyboard");
    }
    auto view = std::static_pointer_cast<UICollectionReusableView>(m_core->supplementary().dequeue(
        key, reuseIdentifier,
        [](UIView& v) { static_cast<UICollectionReusableView&>(v).prepareForReuse(); }));
    if (auto attributes = collectionSupplementaryAttributes(*this, kind, indexPath))
        view->setFrame(attributes->frame);
    return view;
}

// --- Data -------------------------------------------------------------------------

void UICollectionView::loadCountsIfNeeded() {
    m_core->loadCountsIfNeeded();
}

long UICollectionView::numberOfSections() {
    return m_core->numberOfSections();
}

long UICollectionView::numberOfItems(long section) {
    return m_core->numberOfItems(section);
}

// A view does not know its kind: it goes back under the first kind
// registered with its identifier.
void UICollectionView::recycleSupplementary(const std::shared_ptr<UICollectionReusableView>& view) {
    view->removeFromSuperview();
    const std::string& id = view->reuseIdentifier();
    // Finds a key ending in a slash and the identifier. For "title", the key "header/title"
    // matches, but "header/subtitle" doesn't, as the character before the suffix is "b". The
    // strict size test makes sure that such a character exists. With no match, the view is off
    // screen but isn't pooled.
    const std::string key = m_core->supplementary().findKey([&id](const std::string& k) {
        return k.size() > id.size() && k.compare(k.size() - id.size(), std::string::npos, id) == 0 &&
               k[k.size() - id.size() - 1] == '/';
    });
    if (!key.empty()) m_core->supplementary().enqueue(key, view);
}

// Returns the views to their pools, forgets the selection and drops counts and layout, in that
// order. Counts and content size are fetched again before it returns, so callers can read them at
// once; cells wait for the next layout pass.
void UICollectionView::reloadData() {
    // Callbacks made below may release the last outside reference to this view; the local one
    // keeps it alive until the method returns.
    auto keep = sharedView();
    m_core->recycleAll();
    // The map is emptied before the loop starts, so code reached from it can't find views that are
    // already on their way to the pool.
    for (auto& [key, view] : std::exchange(m_visibleSupplementary, {})) recycleSupplementary(view);
    m_core->forgetSelection();
    m_core->invalidateCounts();
    m_layout->invalidateLayout();
    itemsChanged();
    prepareLayout();
}

// Counts are loaded first because a layout needs them to prepare. An unchanged content size is not
// set again, so calling this before each query doesn't put the scroll view to work for nothing.
void UICollectionView::prepareLayout() {
    loadCountsIfNeeded();
    m_layout->prepareIfNeeded();
    const CGSize size = m_layout->collectionViewContentSize();
    if (!(contentSize() == size)) setContentSize(size);
}

// Brings the views in line with the layout for the current bounds: collect the wanted frames,
// recycle what is no longer wanted, then create or move the rest. Recycling comes first so that a
// cell leaving at the top can be dequeued for an item entering at the bottom in the same pass.
void UICollectionView::tile() {
    // Work done during a pass, such as setting the content size or running delegate code, can lead
    // back here through didScroll. The nested call returns at once, as the maps being walked must
    // not change under the outer one.
    if (m_tiling) return;
    m_tiling = true;
    auto keep = sharedView();
    prepareLayout();
    auto ds = dataSource();
    auto d = delegate();
    std::map<IndexPath, CGRect> items;
    std::map<std::pair<std::string, IndexPath>, CGRect> supplementary;
    for (const auto& a : collectionAttributesIn(*this, bounds())) {
        if (a.category == UICollectionElementCategory::cell) {
            items[a.indexPath] = a.frame;
        } else if (a.category == UICollectionElementCategory::supplementaryView) {
            supplementary[{a.elementKind, a.indexPath}] = a.frame;
        }
    }
    // Cells whose items are still wanted stay as they are, so the data source isn't asked for them
    // again.
    m_core->recycleVisibleUnless([&](const IndexPath& path) { return items.count(path) > 0; });
    auto& onScreen = m_core->visible();
    for (auto it = m_visibleSupplementary.begin(); it != m_visibleSupplementary.end();) {
        if (supplementary.count(it->first)) {
            ++it;
            continue;
        }
        recycleSupplementary(it->second);
        it = m_visibleSupplementary.erase(it);
    }
    for (const auto& [path, frame] : items) {
        auto& shown = onScreen[path];
        if (!shown && ds) {
            auto cell = ds->cellForItem(*this, path);
            Base::precondition(cell != nullptr, "UICollectionView: the data source returned no cell for item " +
                                                    Foundation::toString(path));
            // Recorded before the delegate is told, so cellForItem finds the cell from within
            // willDisplayCell. Selection and frame are set before that call too, which lets the
            // delegate see and adjust the final state.
            shown = cell;
            cell->setSelected(m_core->isSelected(path));
            cell->setFrame(frame);
            if (d) d->willDisplayCell(*this, *cell, path);
            // A cell that is still a subview is left in place instead of being added again.
            if (cell->superview() != this) addSubview(cell);
        }
        // Moves cells that stayed on screen while the layout changed, and also restores the
        // layout's frame if the delegate altered it in willDisplayCell.
        if (shown && !(shown->frame() == frame)) shown->setFrame(frame);
    }
    for (const auto& [key, frame] : supplementary) {
        auto& view = m_visibleSupplementary[key];
        if (!view && ds) {
            view = ds->viewForSupplementaryElement(*this, key.first, key.second);
            if (!view) {
                // The lookup above created an empty entry; it is removed so that the map holds
                // real views only and the recycling loops can use them without a test.
                m_visibleSupplementary.erase(key);
                continue;
            }
            view->setFrame(frame);
            if (d) d->willDisplaySupplementaryView(*this, *view, key.first, key.second);
            if (view->superview() != this) addSubview(view);
        }
        if (view && !(view->frame() == frame)) view->setFrame(frame);
    }
    m_tiling = false;
}

// Measures an item for the layout, starting from the estimate. An item off screen gets a cell from
// the data source just for this; with neither a cell nor a data source, the estimate is the
// answer.
CGSize UICollectionView::preferredSizeForItem(const IndexPath& indexPath, CGSize estimated) {
    // An item on screen answers with its own cell, as it shows now.
    auto cell = cellForItem(indexPath);
    auto ds = dataSource();
    if (!cell && !ds) return estimated;
    if (!cell) cell = ds->cellForItem(*this, indexPath);
    Base::precondition(cell != nullptr, "UICollectionView: the data source returned no cell for item " +
                                            Foundation::toString(indexPath));
    const UICollectionViewLayoutAttributes proposed{
        indexPath, UICollectionElementCategory::cell, {}, CGRect({0, 0}, estimated)};
    const CGSize size = cell->preferredLayoutAttributesFitting(proposed).frame.size;
    // A cell made only to be measured waits in the pool for the item's turn.
    if (cell->superview() != this && !cell->reuseIdentifier().empty())
        m_core->cells().enqueue(cell->reuseIdentifier(), cell);
    return size;
}

void UICollectionView::setBounds(const CGRect& newBounds) {
    // Asked and invalidated before the base class applies the change, so layout work set off by
    // that call already sees the invalidation. The null test covers calls made before the
    // constructor has installed the layout.
    if (m_layout && m_layout->shouldInvalidateLayout(newBounds)) m_layout->invalidateLayout();
    UIScrollView::setBounds(newBounds);
}

void UICollectionView::setFrame(const CGRect& newFrame) {
    // The layout expects bounds, not a frame, so the current scroll origin is joined with the new
    // size. Scrolled to (0, 300) and given a frame of (0, 0, 375, 600), it is asked about (0, 300,
    // 375, 600).
    if (m_layout && m_layout->shouldInvalidateLayout(CGRect{bounds().origin, newFrame.size}))
        m_layout->invalidateLayout();
    UIScrollView::setFrame(newFrame);
}

// Marks the scroll offset for a check in layoutSubviews, which may have to bring it back after
// items went away.
void UICollectionView::itemsChanged() {
    m_itemsChanged = true;
    setNeedsLayout();
}

void UICollectionView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    tile();
    // New items may end above an offset chosen for the old ones: the offset
    // comes back to their end on the next layout, as on the platform.
    if (!m_itemsChanged || isTracking() || isDragging() || isDecelerating()) return;
    // Cleared before the loop, so a change reported during the passes below is kept for the next
    // layout.
    m_itemsChanged = false;
    // Each correction can bring in other items, whose measuring may change the content size and
    // call for another. The limit of 16 ends this if the size never settles.
    for (int pass = 0; pass < 16 && returnOffsetWithinContent(); ++pass) tile();
}

void UICollectionView::didScroll() {
    UIScrollView::didScroll();
    // Scrolling before the first load doesn't query the data source; the first layout pass does
    // that.
    if (m_core->isLoaded()) tile();
}

// --- Updates ------------------------------------------------------------------------

void UICollectionView::beginUpdates() {
    m_core->beginUpdates();
}

void UICollectionView::endUpdates() {
    // The core tells whether this call closes the updates; only then are the collected edits
    // applied.
    if (m_core->endUpdates()) commitUpdates();
}

void UICollectionView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
    beginUpdates();
    if (updates) updates();
    // Added before endUpdates, which may commit at once and finish the batch inside that call.
    m_core->addCompletion(std::move(completion));
    endUpdates();
}

// Like the other edits below, this only records the change between its own begin and end, so it
// can be called alone or inside performBatchUpdates.
void UICollectionView::reloadItems(const std::vector<IndexPath>& indexPaths) {
    beginUpdates();
    m_core->pending().reloadedRows.insert(indexPaths.begin(), indexPaths.end());
    endUpdates();
}
void UICollectionView::reloadSections(const IndexSet& sections) {
    beginUpdates();
    m_core->pending().reloadedSections.insert(sections.begin(), sections.end());
    endUpdates();
}
void UICollectionView::insertItems(const std::vector<IndexPath>& indexPaths) {
    beginUpdates();
    m_core->pending().insertedRows.insert(indexPaths.begin(), indexPaths.end());
    endUpdates();
}
void UICollectionView::deleteItems(const std::vector<IndexPath>& indexPaths) {
    beginUpdates();
    m_core->pending().deletedRows.insert(indexPaths.begin(), indexPaths.end());
    endUpdates();
}
void UICollectionView::insertSections(const IndexSet& sections) {
    beginUpdates();
    m_core->pending().insertedSections.insert(sections.begin(), sections.end());
    endUpdates();
}
void UICollectionView::deleteSections(const IndexSet& sections) {
    beginUpdates();
    m_core->pending().deletedSections.insert(sections.begin(), sections.end());
    endUpdates();
}
void UICollectionView::moveItem(const IndexPath& from, const IndexPath& to) {
    beginUpdates();
    // Moves are kept as pairs in the order of the calls.
    m_core->pending().moves.emplace_back(from, to);
    endUpdates();
}

// Applies the collected edits. Supplementary views are all recycled, as their index paths may now
// belong to other sections. Tiling happens here, not in the next layout pass, so finishUpdates
// runs with the new cells already in place.
void UICollectionView::commitUpdates() {
    auto keep = sharedView();
    m_core->applyUpdates();
    for (auto& [key, view] : std::exchange(m_visibleSupplementary, {})) recycleSupplementary(view);
    m_layout->invalidateLayout();
    itemsChanged();
    tile();
    m_core->finishUpdates();
}

// --- Queries --------------------------------------------------------------------------

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItem(const IndexPath& indexPath) const {
    return asCell(m_core->cell(indexPath));
}

std::optional<IndexPath> UICollectionView::indexPathForCell(const UICollectionViewCell& cell) const {
    return m_core->indexPath(cell);
}

std::optional<IndexPath> UICollectionView::indexPathForItem(CGPoint point) {
    prepareLayout();
    // The layout answers for rectangles, so a 1 by 1 area is asked and the exact point is tested
    // after. At x 99.5 the area reaches 100.5 and can return both an item ending at 100 and its
    // neighbour; contains() keeps the right one. Where items overlap, the first in the layout's
    // order wins.
    for (const auto& a : collectionAttributesIn(*this, CGRect(point.x, point.y, 1, 1))) {
        if (a.category == UICollectionElementCategory::cell && a.frame.contains(point)) return a.indexPath;
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() const {
    std::vector<std::shared_ptr<UICollectionViewCell>> cells;
    for (const auto& entry : m_core->visible()) cells.push_back(asCell(entry.second));
    return cells;
}

std::vector<IndexPath> UICollectionView::indexPathsForVisibleItems() const {
    return m_core->visiblePaths();
}

// The pointer doesn't own the view, which can go back to the pool on the next tiling pass. Null
// when the element isn't on screen.
UICollectionReusableView* UICollectionView::supplementaryView(const std::string& kind, const IndexPath& indexPath) const {
    auto it = m_visibleSupplementary.find({kind, indexPath});
    return it == m_visibleSupplementary.end() ? nullptr : it->second.get();
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForItem(const IndexPath& indexPath) {
    prepareLayout();
    return collectionItemAttributes(*this, indexPath);
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForSupplementaryElement(
    const std::string& kind, const IndexPath& indexPath) {
    prepareLayout();
    return collectionSupplementaryAttributes(*this, kind, indexPath);
}

// Stops the program on a path outside the loaded counts, so callers load them first. With counts
// of 3 and 0, section 0 row 2 passes and section 1 row 0 doesn't. The section is tested before it
// is used as an index.
void UICollectionView::checkItem(const IndexPath& indexPath, const char* what) const {
    const auto& counts = m_core->loadedCounts();
    const long sections = long(counts.size());
    if (indexPath.section < 0 || indexPath.section >= sections || indexPath.row < 0 ||
        indexPath.row >= counts[size_t(indexPath.section)]) {
        Base::fatal(std::string("Attempted to ") + what + " an invalid index path: " + Foundation::toString(indexPath));
    }
}

void UICollectionView::scrollToItem(const IndexPath& indexPath, UICollectionViewScrollPosition position,
                                    bool animated) {
    prepareLayout();
    checkItem(indexPath, "scroll the collection view to");
    const CGRect item = collectionItemAttributes(*this, indexPath)->frame;
    const UIEdgeInsets insets = adjustedContentInset();
    const CGSize size = bounds().size;
    CGPoint offset = contentOffset();
    // Positions are taken within the area left by the insets. For an item from y 500 to 600, a
    // view 600 high and insets of 50 above and 30 below, top gives 450, centred 550 - 50 - 260 =
    // 240, and bottom 600 - 600 + 30 = 30. If several are set for one axis, the last one tested
    // wins; an axis with none keeps its offset.
    if (has(position, UICollectionViewScrollPosition::top)) offset.y = item.minY() - insets.top;
    if (has(position, UICollectionViewScrollPosition::centeredVertically)) {
        offset.y = item.midY() - insets.top - (size.height - insets.vertical()) / 2;
    }
    if (has(position, UICollectionViewScrollPosition::bottom)) offset.y = item.maxY() - size.height + insets.bottom;
    if (has(position, UICollectionViewScrollPosition::left)) offset.x = item.minX() - insets.left;
    if (has(position, UICollectionViewScrollPosition::centeredHorizontally)) {
        offset.x = item.midX() - insets.left - (size.width - insets.horizontal()) / 2;
    }
    if (has(position, UICollectionViewScrollPosition::right)) offset.x = item.maxX() - size.width + insets.right;
    // With no position asked for, the item's frame is handed to scrollRectToVisible instead of
    // being aligned.
    if (position == UICollectionViewScrollPosition::none) {
        scrollRectToVisible(item, animated);
        return;
    }
    const CGPoint min = minimumContentOffset(), max = maximumContentOffset();
    // Items near the ends can't reach the asked position, so the offset is held within the
    // scrollable range.
    setContentOffset({std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)}, animated);
}

// --- Selection ------------------------------------------------------------------------

std::vector<IndexPath> UICollectionView::indexPathsForSelectedItems() const {
    return {m_core->selected().begin(), m_core->selected().end()};
}

// Selection from code: the delegate is neither asked nor told here, unlike in simulateTapItem. An
// empty path clears the selection, and so does any call in single selection mode before the new
// item is selected.
void UICollectionView::selectItem(const std::optional<IndexPath>& indexPath, bool animated,
                                  UICollectionViewScrollPosition position) {
    loadCountsIfNeeded();
    if (!indexPath || !m_allowsMultipleSelection) m_core->deselectAll();
    if (!indexPath) return;
    checkItem(*indexPath, "select");
    m_core->setSelected(*indexPath, true);
    if (position != UICollectionViewScrollPosition::none) scrollToItem(*indexPath, position, animated);
}

void UICollectionView::deselectItem(const IndexPath& indexPath, bool) {
    m_core->setSelected(indexPath, false);
}

// Runs a tap through the delegate's questions and returns true when it was accepted. In multiple
// selection a second tap deselects. In single selection, tapping the selected item again keeps it
// and still reports didSelectItem.
bool UICollectionView::simulateTapItem(const IndexPath& indexPath) {
    loadCountsIfNeeded();
    checkItem(indexPath, "tap");
    if (!m_allowsSelection) return false;
    auto keep = sharedView();
    auto d = delegate();
    if (d && !d->shouldHighlightItem(*this, indexPath)) return false;
    if (m_allowsMultipleSelection && m_core->isSelected(indexPath)) {
        if (d && !d->shouldDeselectItem(*this, indexPath)) return false;
        m_core->setSelected(indexPath, false);
        if (d) d->didDeselectItem(*this, indexPath);
        return true;
    }
    if (d && !d->shouldSelectItem(*this, indexPath)) return false;
    if (!m_allowsMultipleSelection) {
        // Works on a copy, as setSelected and the delegate can change the set during the loop. The
        // old items are reported as deselected before the new one is selected.
        for (auto other : std::set<IndexPath>(m_core->selected())) {
            if (other == indexPath) continue;
            m_core->setSelected(other, false);
            if (d) d->didDeselectItem(*this, other);
        }
    }
    m_core->setSelected(indexPath, true);
    if (d) d->didSelectItem(*this, indexPath);
    return true;
}

std::vector<std::string> UICollectionView::debugAttributes() const {
    auto attributes = UIScrollView::debugAttributes();
    attributes.push_back("visibleItems=" + std::to_string(m_core->visible().size()));
    return attributes;
}

std::string UICollectionView::className() const { return "UICollectionView"; }

}  // namespace UIKit
