#pragma once
// One column of the kanban board: its head (the category's title and count),
// a drop-here area that opens under the head while a card is dragged over
// the column, and the column's list module, whose screen is a child of the
// board. The column keeps its own copy of the board's report and updates
// its data as cards leave and join it.

#include "Kanban/KanbanListReport/KanbanReportListProtocols.h"
#include "Kanban/ViewHelpers/KanbanChoiceHeaderView.h"

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class KanbanReportListView;
class KanbanReportListViewController;

// The board screen, as its columns see it.
class KanbanReportListViewInteractionDelegate {
public:
    virtual ~KanbanReportListViewInteractionDelegate();
    // A column loaded a page: the footer shows the report's query and total.
    virtual void updateReport(const RIRavaRodidirov::Reports::KanbanReport& report) = 0;
    // The card last touched, the candidate of the next drag.
    virtual void setDragCandidate(const Foundation::IndexPath& indexPath,
                                  const std::shared_ptr<UIKit::UITableViewCell>& cell) = 0;
    // A column's list asks for the whole board again (with the custom filter in force).
    virtual void resetBoard() = 0;
    virtual void updateTotalRecordsCount(std::optional<int> count) = 0;
};

class KanbanReportListView final : public UIKit::UIView, public KanbanReportListProtocol {
public:
    // How a move changes the head's count.
    enum class DropAction { add, remove, keep };

    // Offsets of a grouped list: under the head, and where a dropped card lands.
    static constexpr UIKit::CGFloat groupedCardOffset = 7.5;
    static constexpr UIKit::CGFloat groupedLandingOffset = 15;

    static std::shared_ptr<KanbanReportListView> make(
        const std::shared_ptr<UIKit::UIViewController>& board,
        const RIRavaRodidirov::Reports::KanbanReport& report,
        const RIRavaRodidirov::Reports::KanbanCategory& category, const RIRavaRodidirov::Component& component,
        std::weak_ptr<KanbanBaseRefreshProtocol> baseRefresh,
        std::optional<OMLKit::EmbedProperties> embedProperties = std::nullopt);
    KanbanReportListView(RIRavaRodidirov::Reports::KanbanReport report,
                         RIRavaRodidirov::Reports::KanbanCategory category,
                         RIRavaRodidirov::Component component);
    ~KanbanReportListView() override;

    const RIRavaRodidirov::Reports::KanbanReport& kanbanReport() const { return m_kanbanReport; }
    const RIRavaRodidirov::Reports::KanbanCategory& kanbanCategory() const { return m_kanbanCategory; }
    const std::shared_ptr<KanbanChoiceHeaderView>& reportHeader() const { return m_reportHeader; }
    const std::shared_ptr<UIKit::UIView>& dropView() const { return m_dropView; }
    std::shared_ptr<KanbanReportListViewController> listReportViewController() const;
    std::shared_ptr<KanbanReportListViewInteractionDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<KanbanReportListViewInteractionDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    bool isDataFetchTriggerd() const { return m_isDataFetchTriggerd; }
    void setDataFetchTriggerd(bool triggered) { m_isDataFetchTriggerd = triggered; }
    bool isCellSelected() const { return m_isCellSelected; }
    // Also marks the column's list.
    void setCellSelected(bool selected);
    const std::optional<Foundation::IndexPath>& selectedIndexPath() const { return m_selectedIndexPath; }
    // The column's list draws cards in grouped style.
    bool isGrouped() const;
    // The list has shown its report and the column takes drops.
    bool acceptsDrops() const;

    KanbanChoiceViewModel choiceViewModel(DropAction dropAction) const;
    void updateChoiceHeaderView(DropAction dropAction);

    // --- The drop-here area -----------------------------------------------------------------
    void showDropToAddView(UIKit::CGSize size);
    void hideDropToAddView(bool animated);
    void hideDropViewWithOutAnimation();
    void hideViewConstraint();
    void deactivateConstaint();
    void updateDropViewColors();
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;

    // --- Moving cards ----------------------------------------------------------------------
    // The record of the card at the row, only if that row was last touched here.
    std::optional<RIRavaRodidirov::Reports::Record> getCurrentSelectedRecord(
        const Foundation::IndexPath& indexPath) const;
    void removeRecord(const Foundation::IndexPath& indexPath,
                      const RIRavaRodidirov::Reports::Record& selectedRecord);
    // Puts the record as this column shows it at the top.
    void addRecord(const RIRavaRodidirov::Reports::Record& record);
    // Puts a record back as it was at the row it left (a move the server refused).
    void restoreRecord(const RIRavaRodidirov::Reports::Record& record, long row);
    // The record with this column's grouping value.
    RIRavaRodidirov::Reports::Record modifiedRecord(const RIRavaRodidirov::Reports::Record& record) const;

    // --- KanbanReportListProtocol ----------------------------------------------------------
    void updatedRecords(const std::vector<RIRavaRodidirov::Reports::Record>& records,
                        const RIRavaRodidirov::Reports::KanbanReport& kanbanReport) override;
    void didSelect(const Foundation::IndexPath& indexPath,
                   const std::shared_ptr<UIKit::UITableViewCell>& swipeCell) override;
    void resetReport() override;
    void updateRecordCount(std::optional<int> count) override;

    std::string className() const override { return "KanbanReportListView"; }

private:
    void setupViews(const std::shared_ptr<UIKit::UIViewController>& board,
                    std::optional<OMLKit::EmbedProperties> embedProperties,
                    std::weak_ptr<KanbanBaseRefreshProtocol> baseRefresh);
    void constructlayout(UIKit::UIView& listView);
    void showView(UIKit::CGFloat height, UIKit::CGFloat cellHeaderPadding);
    // Replaces the column's records and count with the list's.
    void storeRecords(std::vector<RIRavaRodidirov::Reports::Record> records, std::optional<int> count);
    std::shared_ptr<UIKit::UIView> listView() const;

    RIRavaRodidirov::Reports::KanbanReport m_kanbanReport;
    const RIRavaRodidirov::Reports::KanbanCategory m_kanbanCategory;
    const RIRavaRodidirov::Component m_component;
    std::shared_ptr<KanbanChoiceHeaderView> m_reportHeader;
    std::weak_ptr<KanbanReportListViewInteractionDelegate> m_delegate;
    // The list screen is the board's child; the column only reaches it.
    std::weak_ptr<KanbanReportListViewController> m_listReportViewController;
    std::optional<Foundation::IndexPath> m_selectedIndexPath;
    bool m_isDataFetchTriggerd = false;
    bool m_isCellSelected = false;
    std::shared_ptr<UIKit::UIView> m_dropView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_dropViewHeightAnchor, m_dropViewTopAnchor,
        m_dropViewBottomAnchor, m_listViewTopAnchor;
    // The list's view, owned by its screen.
    std::weak_ptr<UIKit::UIView> m_listView;
};

}  // namespace plexora
