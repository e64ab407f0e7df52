#pragma once
// A sectioned list of rows: cells registered by reuse identifier and
// dequeued for the rows on screen, heights fixed, estimated or measured from
// the cells' constraints, batch updates checked against the data source the
// way the platform checks them, selection, editing and swipe actions.

#include "Foundation/IndexPath.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITableViewHeaderFooterView.h"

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

class UIImage;
class UIContextMenuConfiguration;
class UITableView;
class ListViewCore;

enum class UITableViewStyle { plain = 0, grouped = 1, insetGrouped = 2 };
enum class UITableViewRowAnimation { fade = 0, right, left, top, bottom, none, middle, automatic = 100 };
enum class UITableViewScrollPosition { none = 0, top, middle, bottom };

// The bare type name (no namespace), the reuse identifier of a class
// registered by type.
std::string reuseIdentifierForType(const std::type_info& type);

// --- Swipe actions ------------------------------------------------------------

enum class UIContextualActionStyle { normal = 0, destructive = 1 };

class UIContextualAction : public std::enable_shared_from_this<UIContextualAction> {
public:
    // The handler gets the action, the view that shows it and a completion
    // to call with whether the action was performed.
    using Handler = std::function<void(UIContextualAction& action, UIView& sourceView, std::function<void(bool)> completion)>;
    UIContextualAction(UIContextualActionStyle style, std::optional<std::string> title, Handler handler);
    ~UIContextualAction();

    UIContextualActionStyle style() const { return m_style; }
    const std::optional<std::string>& title() const { return m_title; }
    void setTitle(std::optional<std::string> title) { m_title = std::move(title); }
    const std::optional<UIColor>& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<UIColor> color) { m_backgroundColor = std::move(color); }
    const std::shared_ptr<UIImage>& image() const { return m_image; }
    void setImage(std::shared_ptr<UIImage> image) { m_image = std::move(image); }

    // A tap on the action's button; returns what the handler completed with
    // (nullopt while it has not completed).
    std::optional<bool> simulateTap(UIView& sourceView);

private:
    UIContextualActionStyle m_style;
    std::optional<std::string> m_title;
    std::optional<UIColor> m_backgroundColor;
    std::shared_ptr<UIImage> m_image;
    Handler m_handler;
};

class UISwipeActionsConfiguration {
public:
    explicit UISwipeActionsConfiguration(std::vector<std::shared_ptr<UIContextualAction>> actions)
        : m_actions(std::move(actions)) {}
    const std::vector<std::shared_ptr<UIContextualAction>>& actions() const { return m_actions; }
    bool performsFirstActionWithFullSwipe() const { return m_fullSwipe; }
    void setPerformsFirstActionWithFullSwipe(bool on) { m_fullSwipe = on; }

private:
    std::vector<std::shared_ptr<UIContextualAction>> m_actions;
    bool m_fullSwipe = true;
};

// --- Data source and delegate -------------------------------------------------

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource();
    virtual long numberOfSections(UITableView& tableView);
    virtual long numberOfRows(UITableView& tableView, long section) = 0;
    virtual std::shared_ptr<UITableViewCell> cellForRow(UITableView& tableView, const IndexPath& indexPath) = 0;
    virtual std::optional<std::string> titleForHeader(UITableView& tableView, long section);
    virtual std::optional<std::string> titleForFooter(UITableView& tableView, long section);
    virtual bool canEditRow(UITableView& tableView, const IndexPath& indexPath);
    virtual bool canMoveRow(UITableView& tableView, const IndexPath& indexPath);
    virtual void moveRow(UITableView& tableView, const IndexPath& from, const IndexPath& to);
    virtual void commitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style,
                                    const IndexPath& indexPath);
};

// Defaults answer with the table's own properties, as when the platform's
// delegate leaves a method out.
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    ~UITableViewDelegate() override;
    virtual CGFloat heightForRow(UITableView& tableView, const IndexPath& indexPath);
    virtual CGFloat estimatedHeightForRow(UITableView& tableView, const IndexPath& indexPath);
    virtual CGFloat heightForHeader(UITableView& tableView, long section);
    virtual CGFloat heightForFooter(UITableView& tableView, long section);
    virtual CGFloat estimatedHeightForHeader(UITableView& tableView, long section);
    virtual CGFloat estimatedHeightForFooter(UITableView& tableView, long section);
    virtual std::shared_ptr<UIView> viewForHeader(UITableView& tableView, long section);
    virtual std::shared_ptr<UIView> viewForFooter(UITableView& tableView, long section);
    virtual void willDisplayCell(UITableView& tableView, UITableViewCell& cell, const IndexPath& indexPath);
    virtual void didEndDisplayingCell(UITableView& tableView, UITableViewCell& cell, const IndexPath& indexPath);
    virtual void willDisplayHeaderView(UITableView& tableView, UIView& view, long section);
    virtual void willDisplayFooterView(UITableView& tableView, UIView& view, long section);
    virtual bool shouldHighlightRow(UITableView& tableView, const IndexPath& indexPath);
    virtual void didHighlightRow(UITableView& tableView, const IndexPath& indexPath);
    virtual void didUnhighlightRow(UITableView& tableView, const IndexPath& indexPath);
    // nullopt refuses the selection; another path redirects it.
    virtual std::optional<IndexPath> willSelectRow(UITableView& tableView, const IndexPath& indexPath);
    virtual void didSelectRow(UITableView& tableView, const IndexPath& indexPath);
    virtual std::optional<IndexPath> willDeselectRow(UITableView& tableView, const IndexPath& indexPath);
    virtual void didDeselectRow(UITableView& tableView, const IndexPath& indexPath);
    virtual UITableViewCellEditingStyle editingStyleForRow(UITableView& tableView, const IndexPath& indexPath);
    virtual bool shouldIndentWhileEditingRow(UITableView& tableView, const IndexPath& indexPath);
    virtual std::shared_ptr<UISwipeActionsConfiguration> leadingSwipeActionsConfiguration(UITableView& tableView,
                                                                                          const IndexPath& indexPath);
    virtual std::shared_ptr<UISwipeActionsConfiguration> trailingSwipeActionsConfiguration(UITableView& tableView,
                                                                                           const IndexPath& indexPath);
    virtual std::shared_ptr<UIContextMenuConfiguration> contextMenuConfiguration(UITableView& tableView,
                                                                                const IndexPath& indexPath,
                                                                                CGPoint point);
    virtual void accessoryButtonTapped(UITableView& tableView, const IndexPath& indexPath);
};

// --- The table ----------------------------------------------------------------

class UITableView : public UIScrollView {
public:
    static constexpr CGFloat automaticDimension = -1;

    using CellFactory = std::function<std::shared_ptr<UITableViewCell>(const std::string& reuseIdentifier)>;
    using HeaderFooterFactory = std::function<std::shared_ptr<UITableViewHeaderFooterView>(const std::string& reuseIdentifier)>;

    explicit UITableView(CGRect frame = {}, UITableViewStyle style = UITableViewStyle::plain);
    ~UITableView() override;

    UITableViewStyle style() const { return m_style; }
    std::shared_ptr<UITableViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<UITableViewDataSource> dataSource);
    std::shared_ptr<UITableViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UITableViewDelegate> delegate);

    // --- Registration and reuse -------------------------------------------
    void registerCell(CellFactory factory, const std::string& reuseIdentifier);
    // register(_:forCellReuseIdentifier:) with a class: T(style, reuseIdentifier).
    template <typename T>
    void registerCell(const std::string& reuseIdentifier) {
        registerCell([](const std::string& id) { return std::make_shared<T>(UITableViewCellStyle::default_, id); },
                     reuseIdentifier);
    }
    // Registered under its own type name.
    template <typename T>
    void register_() {
        registerCell<T>(reuseIdentifierForType(typeid(T)));
    }
    // A pooled cell (after prepareForReuse) or a new one. An identifier never
    // registered is a programming error and stops the program.
    std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& reuseIdentifier, const IndexPath& indexPath);
    // Without an index path: null when nothing is registered or pooled.
    std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& reuseIdentifier);
    template <typename T>
    std::shared_ptr<T> dequeue(const IndexPath& indexPath) {
        const std::string id = reuseIdentifierForType(typeid(T));
        auto cell = std::dynamic_pointer_cast<T>(dequeueReusableCell(id, indexPath));
        if (!cell) dequeueTypeMismatch(id);
        return cell;
    }

    void registerHeaderFooter(HeaderFooterFactory factory, const std::string& reuseIdentifier);
    template <typename T>
    void registerHeaderFooter(const std::string& reuseIdentifier) {
        registerHeaderFooter([](const std::string& id) { return std::make_shared<T>(id); }, reuseIdentifier);
    }
    template <typename T>
    void registerHeaderFooter() {
        registerHeaderFooter<T>(reuseIdentifierForType(typeid(T)));
    }
    std::shared_ptr<UITableViewHeaderFooterView> dequeueReusableHeaderFooterView(const std::string& reuseIdentifier);
    template <typename T>
    std::shared_ptr<T> dequeueHeaderFooter() {
        return std::dynamic_pointer_cast<T>(dequeueReusableHeaderFooterView(reuseIdentifierForType(typeid(T))));
    }

    // --- Sizes --------------------------------------------------------------
    CGFloat rowHeight() const { return m_rowHeight; }
    void setRowHeight(CGFloat height);
    CGFloat estimatedRowHeight() const { return m_estimatedRowHeight; }
    void setEstimatedRowHeight(CGFloat height);
    // With an estimated row height set, a full reload places every row not
    // measured yet at that estimate without asking the delegate, and asks a
    // row (its height, then its estimate or measure) when it comes on
    // screen: a long table costs its rows' storage, not a delegate call each.
    // Scrolling and scrollToRow place unasked rows by the estimate, as rows
    // estimated and not yet measured are placed.
    bool rowsEstimatedUntilShown() const { return m_rowsEstimatedUntilShown; }
    void setRowsEstimatedUntilShown(bool on);
    CGFloat sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(CGFloat height);
    CGFloat sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(CGFloat height);
    CGFloat estimatedSectionHeaderHeight() const { return m_estimatedSectionHeaderHeight; }
    void setEstimatedSectionHeaderHeight(CGFloat height) { m_estimatedSectionHeaderHeight = height; }
    CGFloat estimatedSectionFooterHeight() const { return m_estimatedSectionFooterHeight; }
    void setEstimatedSectionFooterHeight(CGFloat height) { m_estimatedSectionFooterHeight = height; }
    // Space above each section header; automaticDimension means none here.
    CGFloat sectionHeaderTopPadding() const { return m_sectionHeaderTopPadding; }
    void setSectionHeaderTopPadding(CGFloat padding);

    const std::shared_ptr<UIView>& tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<UIView> view);

    UITableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle style) { m_separatorStyle = style; }
    const std::optional<UIColor>& separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(std::optional<UIColor> color) { m_separatorColor = std::move(color); }
    UIEdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(UIEdgeInsets insets) { m_separatorInset = insets; }
    bool cellLayoutMarginsFollowReadableWidth() const { return m_followReadableWidth; }
    void setCellLayoutMarginsFollowReadableWidth(bool on) { m_followReadableWidth = on; }

    // --- Data ---------------------------------------------------------------
    void reloadData();
    // Counts as the table last read them from the data source.
    long numberOfSections();
    long numberOfRows(long section);
    void reloadRows(const std::vector<IndexPath>& indexPaths, UITableViewRowAnimation animation);
    void reloadSections(const IndexSet& sections, UITableViewRowAnimation animation);
    void insertRows(const std::vector<IndexPath>& indexPaths, UITableViewRowAnimation animation);
    void deleteRows(const std::vector<IndexPath>& indexPaths, UITableViewRowAnimation animation);
    void insertSections(const IndexSet& sections, UITableViewRowAnimation animation);
    void deleteSections(const IndexSet& sections, UITableViewRowAnimation animation);
    void moveRow(const IndexPath& from, const IndexPath& to);
    // The section and its rows go from `section` (before the update) to
    // `newSection` (after it); the sections between shift by one.
    void moveSection(long section, long newSection);
    // Runs the updates, then checks the data source's new counts against the
    // old ones plus inserts minus deletes (a mismatch stops the program with
    // the platform's "Invalid update" message) and applies them. The
    // completion runs on the main loop.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = nullptr);
    void beginUpdates();
    void endUpdates();

    // --- Geometry and visible rows --------------------------------------------
    CGRect rectForSection(long section);
    CGRect rectForRow(const IndexPath& indexPath);
    CGRect rectForHeader(long section);
    CGRect rectForFooter(long section);
    // The row under a point in the table's content coordinates.
    std::optional<IndexPath> indexPathForRow(CGPoint point);
    std::vector<IndexPath> indexPathsForRows(const CGRect& rect);
    // Only rows on screen have cells.
    std::shared_ptr<UITableViewCell> cellForRow(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const UITableViewCell& cell) const;
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    UIView* headerView(long section) const;
    UIView* footerView(long section) const;
    void scrollToRow(const IndexPath& indexPath, UITableViewScrollPosition position, bool animated);

    // --- Selection and editing ------------------------------------------------
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool on) { m_allowsSelection = on; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool on);
    bool allowsSelectionDuringEditing() const { return m_allowsSelectionDuringEditing; }
    void setAllowsSelectionDuringEditing(bool on) { m_allowsSelectionDuringEditing = on; }
    bool allowsMultipleSelectionDuringEditing() const { return m_allowsMultipleSelectionDuringEditing; }
    void setAllowsMultipleSelectionDuringEditing(bool on) { m_allowsMultipleSelectionDuringEditing = on; }
    // From code: no delegate calls, as on the platform.
    void selectRow(const std::optional<IndexPath>& indexPath, bool animated, UITableViewScrollPosition position);
    void deselectRow(const IndexPath& indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    // In index path order; empty when nothing is selected.
    std::vector<IndexPath> indexPathsForSelectedRows() const;
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing) { setEditing(editing, false); }
    void setEditing(bool editing, bool animated);

    // --- Driving from tests -------------------------------------------------
    // A finger tap on the row: highlight, willSelect, (de)selection and
    // didSelect/didDeselect, as the platform orders them. Taps on the table
    // through the window do the same.
    bool simulateTapRow(const IndexPath& indexPath);
    // The actions a swipe shows (trailing: right to left in LTR).
    std::shared_ptr<UISwipeActionsConfiguration> simulateSwipe(const IndexPath& indexPath, bool trailing);
    // The delete button of editing mode: commit to the data source.
    bool simulateDelete(const IndexPath& indexPath);
    // A drag of the reorder control; the data source moves its model.
    bool simulateMove(const IndexPath& from, const IndexPath& to);

    void layoutSubviews() override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

protected:
    void didScroll() override;

private:
    struct Section;
    [[noreturn]] static void dequeueTypeMismatch(const std::string& identifier);
    static ListViewCore* makeCore(UITableView& table);
    void loadCountsIfNeeded();
    void ensureGeometry();
    void invalidateGeometry();
    void computeGeometry();
    enum class GeometryPass { full, keepRowHeights };
    void computeGeometry(GeometryPass pass);
    CGFloat resolveRowHeight(const IndexPath& indexPath);
    void resolveRow(Section& sec, size_t s, size_t r, bool keep);
    void askRow(size_t s, size_t r);
    static void placeRows(Section& sec, size_t from);
    void updateKeptRows(Section& sec, size_t s, const std::vector<size_t>& shown);
    void updateKeptSections(size_t firstShown, size_t endShown);
    static void placeSection(Section& sec, CGFloat& y);
    CGFloat headerTopPadding(CGFloat header) const;
    void noteFixedRows(size_t section);
    CGFloat supplementaryHeight(long section, bool header, bool& estimated);
    CGFloat resolveHeaderFooterHeight(long section, bool header);
    CGFloat measureCell(UITableViewCell& cell) const;
    // Notes what a row's height was measured from, and whether its cell
    // still measures from the same (see m_measuredCells).
    struct MeasuredCell;
    using MeasuredCells = std::map<IndexPath, MeasuredCell>;
    void noteMeasured(MeasuredCells& notes, const IndexPath& indexPath, const UIView& cell,
                      CGFloat height = 0);
    bool measuresAsNoted(const MeasuredCells& notes, const IndexPath& indexPath, const UIView& cell) const;
    // The visible window, in steps.
    void tile();
    bool rowShows(const IndexPath& path, const CGRect& visible) const;
    void recycleRowsOffScreen(const CGRect& visible);
    void moveBelow(size_t section, size_t row, CGFloat delta);
    // Sections [from, to) move by delta.
    void shiftSections(size_t from, size_t to, CGFloat delta);
    void takeRowHeight(const IndexPath& path, const UIView& cell, CGFloat height);
    void takeSupplementaryHeight(size_t section, bool header, CGFloat height);
    bool geometryMovedSince(unsigned long generation) const;
    bool measureSupplementaryIfShown(size_t section, bool header, const CGRect& visible,
                                     unsigned long generation);
    bool showRow(const IndexPath& path, unsigned long generation);
    bool tileRows(const CGRect& visible, unsigned long generation);
    CGFloat contentHeight() const;
    void placeSupplementaryViews(const CGRect& visible);
    void placeViews(const CGRect& walked);
    void recycleSupplementary(std::shared_ptr<UIView> view);
    void recycleSupplementaryViews();
    std::shared_ptr<UIView> makeHeaderFooter(long section, bool header);
    void commitUpdates();
    void checkIndexPath(const IndexPath& indexPath, const char* what) const;

    UITableViewStyle m_style;
    std::weak_ptr<UITableViewDataSource> m_dataSource;
    std::weak_ptr<UITableViewDelegate> m_delegate;

    // Registration, reuse, counts, cells on screen, selection and batch updates.
    std::unique_ptr<ListViewCore> m_core;
    std::vector<Section> m_sections;
    // In order: the sections with a row of a fixed height, which every update asks.
    std::vector<size_t> m_sectionsWithFixedRows;
    bool m_geometryValid = false;
    // The counts the sections were last shaped by (0 before any).
    unsigned long m_shapedByCounts = 0;
    bool m_tiling = false;
    // Rows were reloaded or updated since the last layout.
    bool m_rowsChanged = false;
    std::map<IndexPath, CGFloat> m_measuredHeights;
    // For rows on screen measured in their cell's own layout host: the cell,
    // the width and what the cell's content read then. A batch update that
    // moves no row measures again only the rows whose cells changed since.
    // Headers and footers measured in their own host are noted apart, at
    // their rows of m_measuredHeights, with the height they measured.
    struct MeasuredCell {
        const UIView* cell;
        CGFloat width;
        std::uint64_t inputs;
        std::uint64_t textGeneration;
        CGFloat height;
    };
    MeasuredCells m_measuredCells, m_measuredSupplementary;
    std::map<long, std::shared_ptr<UIView>> m_headerViews, m_footerViews;

    CGFloat m_geometryWidth = -1;
    CGFloat m_rowHeight = automaticDimension;
    CGFloat m_estimatedRowHeight = automaticDimension;
    bool m_rowsEstimatedUntilShown = false;
    CGFloat m_sectionHeaderHeight = automaticDimension;
    CGFloat m_sectionFooterHeight = automaticDimension;
    CGFloat m_estimatedSectionHeaderHeight = automaticDimension;
    CGFloat m_estimatedSectionFooterHeight = automaticDimension;
    CGFloat m_sectionHeaderTopPadding = automaticDimension;
    std::shared_ptr<UIView> m_tableHeaderView, m_tableFooterView, m_backgroundView;
    UITableViewCellSeparatorStyle m_separatorStyle = UITableViewCellSeparatorStyle::singleLine;
    std::optional<UIColor> m_separatorColor;
    UIEdgeInsets m_separatorInset{0, 16, 0, 0};
    bool m_followReadableWidth = false;
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
    bool m_allowsSelectionDuringEditing = false;
    bool m_allowsMultipleSelectionDuringEditing = false;
    bool m_editing = false;
};

}  // namespace UIKit
