#pragma once
// A form's stored records on a tablet: a grid with a column per field a
// report can show and a row per record. In the offline entries a tap opens
// the record in a sheet beside the grid (another tap switches the sheet to
// the new record); in the failed entries it opens the form. The plus adds a
// record; deleting is done from the sheet.

#include "OfflineRecords/OfflineRecordFlows.h"
#include "PluginController/Views/ContentLabelProtocol.h"
#include "Presentation/AdjustableScrollView.h"
#include "Presentation/UIDragableController.h"
#include "Report/ViewElements/Grid/UIGridViewController.h"

#include "Foundation/IndexPath.h"

#include <memory>
#include <string>

namespace plexora {

class DraggableTransitionDelegate;

class OfflineRecordGridController final : public UIGridViewController,
                                          public OfflineRecordFlows,
                                          public UIDragableControllerDelegate,
                                          public DraggableTransitionParent,
                                          public ContentLabel<OfflineRecordGridController> {
public:
    static constexpr const char* noRecordsMessage = "No Records Added";
    static constexpr const char* hiddenValueText = "...";

    OfflineRecordGridController(RIRavaRodidirov::FormInfo formInfo, OfflineScreenState state);
    ~OfflineRecordGridController() override;

    const Foundation::IndexPath& selectedIndexPath() const { return m_selectedIndexPath; }
    const std::shared_ptr<DraggableTransitionDelegate>& draggableTransitionDelegate() const {
        return m_draggableTransitionDelegate;
    }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void setupViews();
    void reloadUI();
    void showDetailView(const Foundation::IndexPath& indexPath);
    // A sheet open over the grid closes first, then the controller shows.
    void present(std::shared_ptr<UIKit::UIViewController> controller, bool animated,
                 Completion completion = nullptr);

    // --- Grid ----------------------------------------------------------------------
    long numberOfColumns(UIGridView& grid) override;
    ColumnInfo columnInfo(UIGridView& grid, long index) override;
    long numberOfRows(UIGridView& grid, long section) override;
    std::shared_ptr<UIKit::UIView> viewForEntity(UIGridView& grid, const GridPath& path) override;
    bool hasTapAction(const Foundation::IndexPath&) override { return true; }
    bool hasOverFlowAction(const Foundation::IndexPath&) override { return false; }
    bool hasLongPressAction(const Foundation::IndexPath&) override { return false; }
    void configure(UIGridView& grid, UIKit::UIView& view, const GridPath& path) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIGridView&, long) override { return nullptr; }
    UIKit::CGFloat heightForHeader(UIGridView& grid, long section) override;
    UIKit::CGFloat estimatedHeightForHeader(UIGridView&, long) override { return 5; }
    UIKit::CGFloat estimatedHeightForRow(UIGridView&, const Foundation::IndexPath&) override { return 80; }
    void didSelectRow(UIGridView& grid, const Foundation::IndexPath& indexPath) override;

    // --- The sheet and the side panel -----------------------------------------------------
    void willDismiss(UIKit::UIViewController& controller) override;
    void didClose(UIDragableController& controller) override;
    void dragableControllerDidAppear(UIDragableController& controller) override;
    void dragableController(UIDragableController& controller, UIKit::CGRect didChangeFrame) override;
    void dragableControllerDidDisappear(UIDragableController&) override {}

    std::string className() const override { return "OfflineRecordGridController"; }

protected:
    void refreshStep() override { reloadUI(); }
    void showContentFailure(const std::string& message) override { showContentMessage(message); }
    UIKit::UIViewController& flowScreen() override { return *this; }
    void presentFlowScreen(std::shared_ptr<UIKit::UIViewController> controller) override;
    void markShownRecord(long row) override;

private:
    std::vector<RIRavaRodidirov::FieldPtr> columns() const;

    Foundation::IndexPath m_selectedIndexPath;
    std::shared_ptr<DraggableTransitionDelegate> m_draggableTransitionDelegate;
};

}  // namespace plexora
