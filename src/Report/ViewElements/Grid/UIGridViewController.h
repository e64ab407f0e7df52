#pragma once
// The base of screens that show a grid filling their safe area: makes the
// grid, is its data source and delegate with a default for every question,
// hands it the navigation bar so the header copies its look, and gives it
// the screen's theme (supportFillTheme decides whether a solid theme
// reaches the grid solid or light).

#include "Parent/ParentViewController.h"
#include "Report/ViewElements/Grid/UIGridView.h"
#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class UIGridViewController : public ParentViewController,
                             public UIGridViewDataSource,
                             public UIGridViewDelegate {
public:
    explicit UIGridViewController(UIKit::UITableViewStyle style);
    ~UIGridViewController() override;

    UIGridView& gridView() const { return *m_gridView; }
    const std::shared_ptr<UIGridView>& gridViewPtr() const { return m_gridView; }
    bool supportFillTheme() const { return m_supportFillTheme; }
    void setSupportFillTheme(bool on) { m_supportFillTheme = on; }
    const std::shared_ptr<UIKit::UIRefreshControl>& gridRefreshControl() const { return m_refreshControl; }
    void setGridRefreshControl(std::shared_ptr<UIKit::UIRefreshControl> control);

    void viewDidLoad() override;

    // --- UIGridViewDataSource -----------------------------------------------------------------
    long numberOfColumns(UIGridView&) override { return 1; }
    ColumnInfo columnInfo(UIGridView&, long) override { return ColumnInfo{}; }
    long numberOfSections(UIGridView&) override { return 1; }
    long numberOfRows(UIGridView&, long) override { return 0; }
    std::shared_ptr<UIKit::UIView> viewForEntity(UIGridView& grid, const GridPath& path) override;
    // Field views are made anew for every generation unless a screen knows better.
    bool canReuseViewForEntity(UIGridView&, const UIKit::UIView&, const GridPath&) override { return false; }
    bool hasTapAction(const Foundation::IndexPath&) override { return true; }
    bool hasLongPressAction(const Foundation::IndexPath&) override { return false; }
    bool hasOverFlowAction(const Foundation::IndexPath&) override { return false; }
    bool allowEditing(const Foundation::IndexPath&) override { return true; }
    bool showSeperator(const Foundation::IndexPath&) override { return true; }
    // The screen's theme with its style set by supportFillTheme.
    std::optional<RIRavaRodidirov::ThemeInfo> getTheme() final;

    // --- UIGridViewDelegate -------------------------------------------------------------------
    void configure(UIGridView&, UIKit::UIView&, const GridPath&) override {}
    std::shared_ptr<UIKit::UIView> viewForHeader(UIGridView&, long) override { return nullptr; }
    UIKit::CGFloat heightForHeader(UIGridView&, long) override;
    UIKit::CGFloat estimatedHeightForHeader(UIGridView&, long) override { return 0; }
    bool shouldHighlightRow(UIGridView&, const Foundation::IndexPath&) override { return true; }
    std::optional<Foundation::IndexPath> willSelectRow(UIGridView&,
                                                       const Foundation::IndexPath& indexPath) override {
        return indexPath;
    }
    void didSelectRow(UIGridView&, const Foundation::IndexPath&) override {}
    void didDeselectRow(UIGridView&, const Foundation::IndexPath&) override {}
    void didSelectColumn(UIGridView&, UIKit::UIView&, long) override {}
    UIKit::CGFloat heightForRow(UIGridView&, const Foundation::IndexPath&) override;
    UIKit::CGFloat estimatedHeightForRow(UIGridView&, const Foundation::IndexPath&) override { return 0; }
    void didTapShowHide(UIGridView&, UIKit::UIButton&) override {}
    void didTapSelectAll(UIGridView&, UIKit::UIButton&) override {}
    void didTapDeSelectAll(UIGridView&, UIKit::UIButton&) override {}
    void gridViewTableViewDidScroll(UIKit::UIScrollView&) override {}
    void didLongPressCell(const Foundation::IndexPath&) override {}
    void overFlowMenuTappedOnCell(const Foundation::IndexPath&, UIKit::UIView&) override {}

    std::string className() const override;

private:
    void setupGrid();

    std::shared_ptr<UIGridView> m_gridView;
    bool m_supportFillTheme = false;
    std::shared_ptr<UIKit::UIRefreshControl> m_refreshControl;
};

}  // namespace plexora
