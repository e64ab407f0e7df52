#include "UIKit/UICollectionView.h"

#include "Base/Fatal.h"
#include "Foundation/RunLoop.h"
#include "UIKit/ListUpdate.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIContextMenuConfiguration.h"
#include "UIKit/UIGestureRecognizer.h"

#include <algorithm>

namespace UIKit {

// --- Protocol defaults ----------------------------------------------------------

UICollectionViewDataSource::~UICollectionViewDataSource() = default;
long UICollectionViewDataSource::numberOfSections(UICollectionView&) { return 1; }
std::shared_ptr<UICollectionReusableView> UICollectionViewDataSource::viewForSupplementaryElement(UICollectionView&,
                                                                                                  const std::string&,
                                                                                                  const IndexPath&) {
    return nullptr;
}
bool UICollectionViewDataSource::canMoveItem(UICollectionView&, const IndexPath&) { return false; }
void UICollectionViewDataSource::moveItem(UICollectionView&, const IndexPath&, const IndexPath&) {}

UICollectionViewDelegate::~UICollectionViewDelegate() = default;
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
CGSize UICollectionViewDelegateFlowLayout::sizeForItem(UICollectionView&, UICollectionViewFlowLayout& layout,
                                                       const IndexPath&) {
    const CGSize estimated = layout.estimatedItemSize();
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

UICollectionView::UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout)
    : UIScrollView(frame), m_batch(std::make_unique<ListUpdateBatch>()) {
    Base::precondition(layout != nullptr, "UICollectionView must be initialized with a non-nil layout parameter");
    setCollectionViewLayout(std::move(layout));
    addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& tap) {
        if (auto path = indexPathForItem(tap.location(this))) simulateTapItem(*path);
    }));
}

UICollectionView::~UICollectionView() {
    if (m_layout) m_layout->m_collectionView = nullptr;
}

void UICollectionView::setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout, bool) {
    if (!layout) return;
    if (m_layout) m_layout->m_collectionView = nullptr;
    m_layout = std::move(layout);
    m_layout->m_collectionView = this;
    m_layout->invalidateLayout();
}

void UICollectionView::setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    m_loaded = false;
    m_layout->invalidateLayout();
}

void UICollectionView::setDelegate(std::weak_ptr<UICollectionViewDelegate> delegate) {
    m_delegate = delegate;
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(delegate));
    m_layout->invalidateLayout();
}

void UICollectionView::registerCell(CellFactory factory, const std::string& reuseIdentifier) {
    m_cellFactories[reuseIdentifier] = std::move(factory);
    m_cellPool.erase(reuseIdentifier);
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                                            const IndexPath& indexPath) {
    auto factory = m_cellFactories.find(reuseIdentifier);
    if (factory == m_cellFactories.end()) {
        Base::fatal("could not dequeue a view of kind: UICollectionElementKindCell with identifier " + reuseIdentifier +
                    " - must register a nib or a class for the identifier or connect a prototype cell in a storyboard");
    }
    std::shared_ptr<UICollectionViewCell> cell;
    auto& pool = m_cellPool[reuseIdentifier];
    if (!pool.empty()) {
        cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
    } else {
        cell = factory->second(reuseIdentifier);
        Base::precondition(cell != nullptr, "UICollectionView: the cell factory for " + reuseIdentifier + " made no cell");
    }
    if (auto attributes = m_layout->layoutAttributesForItem(indexPath)) cell->setFrame(attributes->frame);
    return cell;
}

void UICollectionView::dequeueTypeMismatch(const std::string& identifier) {
    Base::fatal("UICollectionView: the cell registered as " + identifier + " is not of class " + identifier);
}

void UICollectionView::registerSupplementaryView(SupplementaryFactory factory, const std::string& kind,
                                                 const std::string& reuseIdentifier) {
    m_supplementaryFactories[kind + "/" + reuseIdentifier] = std::move(factory);
}

std::shared_ptr<UICollectionReusableView> UICollectionView::dequeueReusableSupplementaryView(
    const std::string& kind, const std::string& reuseIdentifier, const IndexPath& indexPath) {
    const std::string key = kind + "/" + reuseIdentifier;
    auto factory = m_supplementaryFactories.find(key);
    if (factory == m_supplementaryFactories.end()) {
        Base::fatal("could not dequeue a view of kind: " + kind + " with identifier " + reuseIdentifier +
                    " - must register a nib or a class for the identifier or connect a prototype cell in a storyboard");
    }
    std::shared_ptr<UICollectionReusableView> view;
    auto& pool = m_supplementaryPool[key];
    if (!pool.empty()) {
        view = pool.back();
        pool.pop_back();
        view->prepareForReuse();
    } else {
        view = factory->second(reuseIdentifier);
    }
    if (auto attributes = m_layout->layoutAttributesForSupplementaryView(kind, indexPath)) view->setFrame(attributes->frame);
    return view;
}

// --- Data -------------------------------------------------------------------------

void UICollectionView::loadCountsIfNeeded() {
    if (m_loaded) return;
    m_loaded = true;
    m_itemCounts.clear();
    auto ds = dataSource();
    if (!ds) return;
    const long sections = ds->numberOfSections(*this);
    for (long s = 0; s < sections; ++s) m_itemCounts.push_back(std::max(0L, ds->numberOfItems(*this, s)));
}

long UICollectionView::numberOfSections() {
    loadCountsIfNeeded();
    return long(m_itemCounts.size());
}

long UICollectionView::numberOfItems(long section) {
    loadCountsIfNeeded();
    return section >= 0 && size_t(section) < m_itemCounts.size() ? m_itemCounts[size_t(section)] : 0;
}

void UICollectionView::recycle(const IndexPath& indexPath, const std::shared_ptr<UICollectionViewCell>& cell) {
    if (auto d = delegate()) d->didEndDisplayingCell(*this, *cell, indexPath);
    cell->removeFromSuperview();
    cell->setSelected(false);
    cell->setHighlighted(false);
    if (m_cellFactories.count(cell->reuseIdentifier())) m_cellPool[cell->reuseIdentifier()].push_back(cell);
}

void UICollectionView::recycleSupplementary(const std::shared_ptr<UICollectionReusableView>& view) {
    view->removeFromSuperview();
    for (const auto& [key, factory] : m_supplementaryFactories) {
        if (key.size() > view->reuseIdentifier().size() &&
            key.compare(key.size() - view->reuseIdentifier().size(), std::string::npos, view->reuseIdentifier()) == 0 &&
            key[key.size() - view->reuseIdentifier().size() - 1] == '/') {
            m_supplementaryPool[key].push_back(view);
            return;
        }
    }
}

void UICollectionView::reloadData() {
    auto keep = sharedView();
    for (auto& [path, cell] : std::exchange(m_visible, {})) recycle(path, cell);
    for (auto& [key, view] : std::exchange(m_visibleSupplementary, {})) recycleSupplementary(view);
    m_selected.clear();
    m_loaded = false;
    m_layout->invalidateLayout();
    prepareLayout();
}

void UICollectionView::prepareLayout() {
    loadCountsIfNeeded();
    m_layout->prepareIfNeeded();
    const CGSize size = m_layout->collectionViewContentSize();
    if (!(contentSize() == size)) setContentSize(size);
}

void UICollectionView::tile() {
    if (m_tiling) return;
    m_tiling = true;
    auto keep = sharedView();
    prepareLayout();
    auto ds = dataSource();
    auto d = delegate();
    std::map<IndexPath, CGRect> items;
    std::map<std::pair<std::string, IndexPath>, CGRect> supplementary;
    for (const auto& a : m_layout->layoutAttributesForElements(bounds())) {
        if (a.category == UICollectionElementCategory::cell) {
            items[a.indexPath] = a.frame;
        } else if (a.category == UICollectionElementCategory::supplementaryView) {
            supplementary[{a.elementKind, a.indexPath}] = a.frame;
        }
    }
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (items.count(it->first)) {
            ++it;
            continue;
        }
        auto cell = it->second;
        const IndexPath path = it->first;
        it = m_visible.erase(it);
        recycle(path, cell);
    }
    for (auto it = m_visibleSupplementary.begin(); it != m_visibleSupplementary.end();) {
        if (supplementary.count(it->first)) {
            ++it;
            continue;
        }
        recycleSupplementary(it->second);
        it = m_visibleSupplementary.erase(it);
    }
    for (const auto& [path, frame] : items) {
        auto& cell = m_visible[path];
        if (!cell && ds) {
            cell = ds->cellForItem(*this, path);
            Base::precondition(cell != nullptr, "UICollectionView: the data source returned no cell for item " +
                                                    Foundation::toString(path));
            cell->setSelected(m_selected.count(path) != 0);
            cell->setFrame(frame);
            if (d) d->willDisplayCell(*this, *cell, path);
            if (cell->superview() != this) addSubview(cell);
        }
        if (cell && !(cell->frame() == frame)) cell->setFrame(frame);
    }
    for (const auto& [key, frame] : supplementary) {
        auto& view = m_visibleSupplementary[key];
        if (!view && ds) {
            view = ds->viewForSupplementaryElement(*this, key.first, key.second);
            if (!view) {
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

void UICollectionView::setBounds(const CGRect& newBounds) {
    if (m_layout && m_layout->shouldInvalidateLayout(newBounds)) m_layout->invalidateLayout();
    UIScrollView::setBounds(newBounds);
}

void UICollectionView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    tile();
}

void UICollectionView::didScroll() {
    UIScrollView::didScroll();
    if (m_loaded) tile();
}

// --- Updates ------------------------------------------------------------------------

void UICollectionView::beginUpdates() {
    loadCountsIfNeeded();
    m_batch->begin();
}

void UICollectionView::endUpdates() {
    if (m_batch->end()) commitUpdates();
}

void UICollectionView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
    beginUpdates();
    if (updates) updates();
    m_batch->addCompletion(std::move(completion));
    endUpdates();
}

void UICollectionView::reloadItems(const std::vector<IndexPath>& indexPaths) {
    beginUpdates();
    m_batch->pending().reloadedRows.insert(indexPaths.begin(), indexPaths.end());
    endUpdates();
}
void UICollectionView::reloadSections(const IndexSet& sections) {
    beginUpdates();
    m_batch->pending().reloadedSections.insert(sections.begin(), sections.end());
    endUpdates();
}
void UICollectionView::insertItems(const std::vector<IndexPath>& indexPaths) {
    beginUpdates();
    m_batch->pending().insertedRows.insert(indexPaths.begin(), indexPaths.end());
    endUpdates();
}
void UICollectionView::deleteItems(const std::vector<IndexPath>& indexPaths) {
    beginUpdates();
    m_batch->pending().deletedRows.insert(indexPaths.begin(), indexPaths.end());
    endUpdates();
}
void UICollectionView::insertSections(const IndexSet& sections) {
    beginUpdates();
    m_batch->pending().insertedSections.insert(sections.begin(), sections.end());
    endUpdates();
}
void UICollectionView::deleteSections(const IndexSet& sections) {
    beginUpdates();
    m_batch->pending().deletedSections.insert(sections.begin(), sections.end());
    endUpdates();
}
void UICollectionView::moveItem(const IndexPath& from, const IndexPath& to) {
    beginUpdates();
    m_batch->pending().moves.emplace_back(from, to);
    endUpdates();
}

void UICollectionView::commitUpdates() {
    auto keep = sharedView();
    const ListUpdate update = m_batch->takeUpdate();
    auto ds = dataSource();
    const long newSections = ds ? ds->numberOfSections(*this) : 0;
    auto resolved = update.resolve(
        m_itemCounts, newSections, [&](long section) { return ds->numberOfItems(*this, section); }, "item",
        "collection view");
    std::set<IndexPath> selected;
    for (const auto& path : m_selected) {
        if (auto it = resolved.moved.find(path); it != resolved.moved.end()) selected.insert(it->second);
    }
    std::map<IndexPath, std::shared_ptr<UICollectionViewCell>> visible;
    for (auto& [path, cell] : std::exchange(m_visible, {})) {
        if (auto it = resolved.moved.find(path); it != resolved.moved.end()) {
            visible[it->second] = cell;
        } else {
            recycle(path, cell);
        }
    }
    for (auto& [key, view] : std::exchange(m_visibleSupplementary, {})) recycleSupplementary(view);
    m_selected = std::move(selected);
    m_visible = std::move(visible);
    m_itemCounts = std::move(resolved.newCounts);
    for (auto& [path, cell] : m_visible) cell->setSelected(m_selected.count(path) != 0);
    m_layout->invalidateLayout();
    tile();
    m_batch->finish();
}

// --- Queries --------------------------------------------------------------------------

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItem(const IndexPath& indexPath) const {
    auto it = m_visible.find(indexPath);
    return it == m_visible.end() ? nullptr : it->second;
}

std::optional<IndexPath> UICollectionView::indexPathForCell(const UICollectionViewCell& cell) const {
    for (const auto& [path, visible] : m_visible) {
        if (visible.get() == &cell) return path;
    }
    return std::nullopt;
}

std::optional<IndexPath> UICollectionView::indexPathForItem(CGPoint point) {
    prepareLayout();
    for (const auto& a : m_layout->layoutAttributesForElements(CGRect(point.x, point.y, 1, 1))) {
        if (a.category == UICollectionElementCategory::cell && a.frame.contains(point)) return a.indexPath;
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() const {
    std::vector<std::shared_ptr<UICollectionViewCell>> cells;
    for (const auto& entry : m_visible) cells.push_back(entry.second);
    return cells;
}

std::vector<IndexPath> UICollectionView::indexPathsForVisibleItems() const {
    std::vector<IndexPath> paths;
    for (const auto& entry : m_visible) paths.push_back(entry.first);
    return paths;
}

UICollectionReusableView* UICollectionView::supplementaryView(const std::string& kind, const IndexPath& indexPath) const {
    auto it = m_visibleSupplementary.find({kind, indexPath});
    return it == m_visibleSupplementary.end() ? nullptr : it->second.get();
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForItem(const IndexPath& indexPath) {
    prepareLayout();
    return m_layout->layoutAttributesForItem(indexPath);
}

std::optional<UICollectionViewLayoutAttributes> UICollectionView::layoutAttributesForSupplementaryElement(
    const std::string& kind, const IndexPath& indexPath) {
    prepareLayout();
    return m_layout->layoutAttributesForSupplementaryView(kind, indexPath);
}

void UICollectionView::checkItem(const IndexPath& indexPath, const char* what) const {
    const long sections = long(m_itemCounts.size());
    if (indexPath.section < 0 || indexPath.section >= sections || indexPath.row < 0 ||
        indexPath.row >= m_itemCounts[size_t(indexPath.section)]) {
        Base::fatal(std::string("Attempted to ") + what + " an invalid index path: " + Foundation::toString(indexPath));
    }
}

void UICollectionView::scrollToItem(const IndexPath& indexPath, UICollectionViewScrollPosition position,
                                    bool animated) {
    prepareLayout();
    checkItem(indexPath, "scroll the collection view to");
    const CGRect item = m_layout->layoutAttributesForItem(indexPath)->frame;
    const UIEdgeInsets insets = adjustedContentInset();
    const CGSize size = bounds().size;
    CGPoint offset = contentOffset();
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
    if (position == UICollectionViewScrollPosition::none) {
        scrollRectToVisible(item, animated);
        return;
    }
    const CGPoint min = minimumContentOffset(), max = maximumContentOffset();
    setContentOffset({std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)}, animated);
}

// --- Selection ------------------------------------------------------------------------

void UICollectionView::setItemSelected(const IndexPath& indexPath, bool selected) {
    if (selected) {
        m_selected.insert(indexPath);
    } else {
        m_selected.erase(indexPath);
    }
    if (auto cell = cellForItem(indexPath)) cell->setSelected(selected);
}

void UICollectionView::selectItem(const std::optional<IndexPath>& indexPath, bool animated,
                                  UICollectionViewScrollPosition position) {
    loadCountsIfNeeded();
    if (!indexPath || !m_allowsMultipleSelection) {
        for (auto path : std::set<IndexPath>(m_selected)) setItemSelected(path, false);
    }
    if (!indexPath) return;
    checkItem(*indexPath, "select");
    setItemSelected(*indexPath, true);
    if (position != UICollectionViewScrollPosition::none) scrollToItem(*indexPath, position, animated);
}

void UICollectionView::deselectItem(const IndexPath& indexPath, bool) { setItemSelected(indexPath, false); }

bool UICollectionView::simulateTapItem(const IndexPath& indexPath) {
    loadCountsIfNeeded();
    checkItem(indexPath, "tap");
    if (!m_allowsSelection) return false;
    auto keep = sharedView();
    auto d = delegate();
    if (d && !d->shouldHighlightItem(*this, indexPath)) return false;
    if (m_allowsMultipleSelection && m_selected.count(indexPath)) {
        if (d && !d->shouldDeselectItem(*this, indexPath)) return false;
        setItemSelected(indexPath, false);
        if (d) d->didDeselectItem(*this, indexPath);
        return true;
    }
    if (d && !d->shouldSelectItem(*this, indexPath)) return false;
    if (!m_allowsMultipleSelection) {
        for (auto other : std::set<IndexPath>(m_selected)) {
            if (other == indexPath) continue;
            setItemSelected(other, false);
            if (d) d->didDeselectItem(*this, other);
        }
    }
    setItemSelected(indexPath, true);
    if (d) d->didSelectItem(*this, indexPath);
    return true;
}

std::vector<std::string> UICollectionView::debugAttributes() const {
    auto attributes = UIScrollView::debugAttributes();
    attributes.push_back("visibleItems=" + std::to_string(m_visible.size()));
    return attributes;
}

std::string UICollectionView::className() const { return "UICollectionView"; }

}  // namespace UIKit
