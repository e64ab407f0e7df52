/*
 * Ties together a scrolling item view, the data source that supplies counts and views, the
 * delegate that hears about display and selection, and the layout that turns counts into frames.
 * Control runs both ways between view and layout: the view holds the layout, and the flow layout
 * calls back for section and item counts, the delegate and self-sized item sizes. Cells and
 * supplementary views must be registered before they can be dequeued. Index paths are the shared
 * currency: data, layout and selection calls name items by section and row.
 */
#pragma once
// A scrolling set of items placed by a layout object: cells and
// supplementary views registered by reuse identifier and dequeued for what
// is on screen, batch updates checked like the table's, and selection.

#include "Foundation/IndexPath.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UICollectionViewLayout.h"
#include "UIKit/UIScrollView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace UIKit {

using Foundation::IndexPath;
using Foundation::IndexSet;

class UICollectionView;
class UICollectionViewFlowLayout;
class UIContextMenuConfiguration;
class ListViewCore;

// Registration by type and dequeuing by type both build their identifier here, so the same type
// must give the same string each time or a typed dequeue would not find its factory.
std::string reuseIdentifierForType(const std::type_info& type);

// One bit for each position, so a vertical and a horizontal choice can travel in one value: top |
// left is 1 | 8 = 9.
enum class UICollectionViewScrollPosition : unsigned {
    none = 0,
    top = 1u << 0,
    centeredVertically = 1u << 1,
    bottom = 1u << 2,
    left = 1u << 3,
    centeredHorizontally = 1u << 4,
    right = 1u << 5,
};
constexpr UICollectionViewScrollPosition operator|(UICollectionViewScrollPosition a, UICollectionViewScrollPosition b) {
    return UICollectionViewScrollPosition(unsigned(a) | unsigned(b));
}
// True when the two values share at least one bit, not when they share all of them: top | left (9)
// tested against top | bottom (5) gives 1, so true. Testing for none is false whatever the set
// holds, because none has no bits.
constexpr bool has(UICollectionViewScrollPosition set, UICollectionViewScrollPosition flag) {
    return (unsigned(set) & unsigned(flag)) != 0;
}

// Only the item count and the cell are pure virtual, so a minimal data source implements those
// two; the remaining methods have default bodies and are overridden when needed.
class UICollectionViewDataSource {
public:
    virtual ~UICollectionViewDataSource();
    virtual long numberOfSections(UICollectionView& collectionView);
    virtual long numberOfItems(UICollectionView& collectionView, long section) = 0;
    virtual std::shared_ptr<UICollectionViewCell> cellForItem(UICollectionView& collectionView,
                                                              const IndexPath& indexPath) = 0;
    // The kind tells headers from footers. The flow layout gives both the same path, row 0 of the
    // section, so an implementation must look at the kind and not at the path alone.
    virtual std::shared_ptr<UICollectionReusableView> viewForSupplementaryElement(UICollectionView& collectionView,
                                                                                  const std::string& kind,
                                                                                  const IndexPath& indexPath);
    virtual bool canMoveItem(UICollectionView& collectionView, const IndexPath& indexPath);
    virtual void moveItem(UICollectionView& collectionView, const IndexPath& from, const IndexPath& to);
};

// Derives from the scroll view's delegate, so one object can take scrolling and item callbacks.
class UICollectionViewDelegate : public UIScrollViewDelegate {
public:
    ~UICollectionViewDelegate() override;
    virtual bool shouldHighlightItem(UICollectionView& collectionView, const IndexPath& indexPath);
    virtual bool shouldSelectItem(UICollectionView& collectionView, const IndexPath& indexPath);
    virtual void didSelectItem(UICollectionView& collectionView, const IndexPath& indexPath);
    virtual bool shouldDeselectItem(UICollectionView& collectionView, const IndexPath& indexPath);
    virtual void didDeselectItem(UICollectionView& collectionView, const IndexPath& indexPath);
    virtual void willDisplayCell(UICollectionView& collectionView, UICollectionViewCell& cell,
                                 const IndexPath& indexPath);
    virtual void didEndDisplayingCell(UICollectionView& collectionView, UICollectionViewCell& cell,
                                      const IndexPath& indexPath);
    virtual void willDisplaySupplementaryView(UICollectionView& collectionView, UICollectionReusableView& view,
                                              const std::string& kind, const IndexPath& indexPath);
    virtual std::shared_ptr<UIContextMenuConfiguration> contextMenuConfiguration(UICollectionView& collectionView,
                                                                                const IndexPath& indexPath,
                                                                                CGPoint point);
};

// Sizes a flow layout asks its collection view's delegate for; the defaults
// answer with the layout's own properties.
class UICollectionViewDelegateFlowLayout : public UICollectionViewDelegate {
public:
    // The flow layout finds this interface with a dynamic cast of the collection view's delegate.
    // Once the cast succeeds it takes insets, spacings, header and footer sizes and item sizes
    // from these methods and no longer reads its own properties directly.
    ~UICollectionViewDelegateFlowLayout() override;
    // Asked for each item on each prepare(), on screen or not, so a slow answer costs time in
    // proportion to the whole data set. The layout does not call preferredSizeForItem() itself
    // when this interface is present.
    virtual CGSize sizeForItem(UICollectionView& collectionView, UICollectionViewFlowLayout& layout,
                               const IndexPath& indexPath);
    // The inset surrounds the section's items and not its header or footer, which span the full
    // width (or height, when scrolling horizontally).
    virtual UIEdgeInsets insetForSection(UICollectionView& collectionView, UICollectionViewFlowLayout& layout,
                                         long section);
    // The gap between two lines along the scrolling axis. It is not added before a section's first
    // line or after its last.
    virtual CGFloat minimumLineSpacingForSection(UICollectionView& collectionView, UICollectionViewFlowLayout& layout,
                                                 long section);
    // The flow layout uses this as the exact gap between neighbours in a line: room left over at
    // the end of a line is not shared out.
    virtual CGFloat minimumInteritemSpacingForSection(UICollectionView& collectionView,
                                                      UICollectionViewFlowLayout& layout, long section);
    // Only the length along the scrolling axis counts: the height when scrolling vertically, the
    // width otherwise. The other dimension is ignored, and a length of zero means the section gets
    // no header.
    virtual CGSize referenceSizeForHeader(UICollectionView& collectionView, UICollectionViewFlowLayout& layout,
                                          long section);
    // Read like the header's size: a length of zero along the scrolling axis leaves the footer
    // out.
    virtual CGSize referenceSizeForFooter(UICollectionView& collectionView, UICollectionViewFlowLayout& layout,
                                          long section);
};

class UICollectionView : public UIScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<UICollectionViewCell>(const std::string& reuseIdentifier)>;
    using SupplementaryFactory =
        std::function<std::shared_ptr<UICollectionReusableView>(const std::string& reuseIdentifier)>;

    UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout);
    // Has to be defined where ListViewCore is a complete type, because destroying m_core deletes
    // one and this header only forward-declares it.
    ~UICollectionView() override;

    const std::shared_ptr<UICollectionViewLayout>& collectionViewLayout() const { return m_layout; }
    void setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout, bool animated = false);
    // Null once the data source has been destroyed: the view holds it weakly, so its owner must
    // keep it alive.
    std::shared_ptr<UICollectionViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<UICollectionViewDataSource> dataSource);
    // Weak like the data source, so test the result before use. The flow layout's cast of a null
    // delegate gives null too, and it then falls back to its own properties.
    std::shared_ptr<UICollectionViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UICollectionViewDelegate> delegate);

    // --- Registration and reuse -------------------------------------------
    void registerCell(CellFactory factory, const std::string& reuseIdentifier);
    // T must be constructible from the identifier string and derive from UICollectionViewCell, or
    // the lambda will not convert to CellFactory.
    template <typename T>
    void registerCell(const std::string& reuseIdentifier) {
        registerCell([](const std::string& id) { return std::make_shared<T>(id); }, reuseIdentifier);
    }
    // The trailing underscore is needed because register is a reserved word in C++. Pairs with
    // dequeue<T>(), which looks up the same type-derived identifier.
    template <typename T>
    void register_() {
        registerCell<T>(reuseIdentifierForType(typeid(T)));
    }
    // An identifier never registered stops the program.
    std::shared_ptr<UICollectionViewCell> dequeueReusableCell(const std::string& reuseIdentifier,
                                                              const IndexPath& indexPath);
    template <typename T>
    std::shared_ptr<T> dequeue(const IndexPath& indexPath) {
        // A cell registered under a hand-written identifier is not found here unless that string
        // equals the type's own; use dequeueReusableCell() for those.
        const std::string id = reuseIdentifierForType(typeid(T));
        auto cell = std::dynamic_pointer_cast<T>(dequeueReusableCell(id, indexPath));
        // The cast fails when the factory registered under this identifier builds some other
        // class. The handler does not return, so callers of dequeue() never get a null pointer.
        if (!cell) dequeueTypeMismatch(id);
        return cell;
    }
    // The kind is part of the registration key, so one identifier can serve a header and a footer
    // with different factories. Dequeuing must name the same kind as the registration.
    void registerSupplementaryView(SupplementaryFactory factory, const std::string& kind,
                                   const std::string& reuseIdentifier);
    template <typename T>
    void registerSupplementaryView(const std::string& kind, const std::string& reuseIdentifier) {
        registerSupplementaryView([](const std::string& id) { return std::make_shared<T>(id); }, kind, reuseIdentifier);
    }
    // Returns the base type; unlike cells there is no typed variant, so a caller who needs the
    // concrete class casts the result.
    std::shared_ptr<UICollectionReusableView> dequeueReusableSupplementaryView(const std::string& kind,
                                                                               const std::string& reuseIdentifier,
                                                                               const IndexPath& indexPath);

    // --- Data ---------------------------------------------------------------
    void reloadData();
    // Layouts take their counts from here and from numberOfItems() rather than from the data
    // source. The flow layout sizes its per-section tables by this value, then asks for the items
    // of sections 0 up to it.
    long numberOfSections();
    long numberOfItems(long section);
    void reloadItems(const std::vector<IndexPath>& indexPaths);
    void reloadSections(const IndexSet& sections);
    void insertItems(const std::vector<IndexPath>& indexPaths);
    void deleteItems(const std::vector<IndexPath>& indexPaths);
    void insertSections(const IndexSet& sections);
    void deleteSections(const IndexSet& sections);
    void moveItem(const IndexPath& from, const IndexPath& to);
    // Counts are checked as the table checks them; the completion runs on the main loop.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = nullptr);

    // --- Visible items ----------------------------------------------------------
    std::shared_ptr<UICollectionViewCell> cellForItem(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const UICollectionViewCell& cell) const;
    std::optional<IndexPath> indexPathForItem(CGPoint point);
    std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    // A plain pointer, unlike the shared pointers from cellForItem() and visibleCells(): holding
    // it does not keep the view alive.
    UICollectionReusableView* supplementaryView(const std::string& kind, const IndexPath& indexPath) const;
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath);
    std::optional<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryElement(const std::string& kind,
                                                                                            const IndexPath& indexPath);
    void scrollToItem(const IndexPath& indexPath, UICollectionViewScrollPosition position, bool animated);
    // Self-sizing items: the size the item's cell asks for when the layout
    // proposes the estimated one (the estimate without a data source).
    CGSize preferredSizeForItem(const IndexPath& indexPath, CGSize estimated);

    // --- Selection ------------------------------------------------------------
    bool allowsSelection() const { return m_allowsSelection; }
    // Stores the flag and nothing more; items already selected stay as they are.
    void setAllowsSelection(bool on) { m_allowsSelection = on; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    // Switching this off does not trim an existing multiple selection; a caller who wants that
    // deselects the items itself.
    void setAllowsMultipleSelection(bool on) { m_allowsMultipleSelection = on; }
    void selectItem(const std::optional<IndexPath>& indexPath, bool animated, UICollectionViewScrollPosition position);
    void deselectItem(const IndexPath& indexPath, bool animated);
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    // A finger tap on the item, with the delegate's should/did calls.
    bool simulateTapItem(const IndexPath& indexPath);

    // The flow layout's shouldInvalidateLayout() compares the proposed bounds with the view's
    // current ones, so it must be asked before the new bounds are stored; afterwards the two sizes
    // would be equal and a resize would go unnoticed.
    void setBounds(const CGRect& bounds) override;
    // A new size through the frame (as layout sets it) asks the layout as a new bounds does.
    void setFrame(const CGRect& frame) override;
    void layoutSubviews() override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

protected:
    void didScroll() override;

private:
    // Marked noreturn because dequeue() goes straight on to return the cell after calling it.
    [[noreturn]] static void dequeueTypeMismatch(const std::string& identifier);
    static ListViewCore* makeCore(UICollectionView& collectionView);
    void loadCountsIfNeeded();
    void prepareLayout();
    void tile();
    void itemsChanged();
    void recycleSupplementary(const std::shared_ptr<UICollectionReusableView>& view);
    void commitUpdates();
    void beginUpdates();
    void endUpdates();
    void checkItem(const IndexPath& indexPath, const char* what) const;

    // Shared with whoever created the layout. The layout reaches back through collectionView(),
    // which can be null, as the flow layout's prepare() allows for.
    std::shared_ptr<UICollectionViewLayout> m_layout;
    // Weak, so that a controller which owns the view and is also its data source or delegate does
    // not form an ownership cycle.
    std::weak_ptr<UICollectionViewDataSource> m_dataSource;
    std::weak_ptr<UICollectionViewDelegate> m_delegate;
    // Registration (supplementary keys: kind + "/" + id), reuse, counts,
    // cells on screen, selection and batch updates.
    std::unique_ptr<ListViewCore> m_core;
    bool m_tiling = false;
    // Items were reloaded or updated since the last layout.
    bool m_itemsChanged = false;
    // Keyed by kind and path together, since a section's header and footer share the path (row 0,
    // section) in the flow layout; with the path alone one would displace the other.
    std::map<std::pair<std::string, IndexPath>, std::shared_ptr<UICollectionReusableView>>
        m_visibleSupplementary;
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
};

}  // namespace UIKit
