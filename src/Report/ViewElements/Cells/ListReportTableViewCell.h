#pragma once
// A record of a list report as a swipeable row: the report's record layout
// slides over the record's swipe actions (at most three a side, the last a
// "more" when there are more). Set up once per report state (its base cell
// model), configured for each record it shows.

#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/ReportActionFactory.h"
#include "Report/SwipeCell/SwipeCell.h"

#include <memory>
#include <optional>

namespace plexora {

class ReportLayoutView;

class ListReportTableViewCell : public SwipeCell {
public:
    ListReportTableViewCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ListReportTableViewCell() override;

    const std::optional<QuickViewBaseCellModel>& baseModel() const { return m_baseModel; }
    const std::shared_ptr<ReportLayoutView>& layoutView() const { return m_layoutView; }
    const std::shared_ptr<UIKit::UIView>& seperatorView() const { return m_seperatorView; }

    // What every row of the report state shares: style, separator, layout.
    void setupCell(const QuickViewBaseCellModel& model);
    // One record: flags, swipe actions, the layout filled.
    virtual void configureCell(const QuickViewRecordConfiguration& configuration);
    // Installs the record layout as the sliding content; subclasses wrap it.
    virtual void configureContentView(const std::shared_ptr<ReportLayoutView>& layoutView);
    // Whether the layout shows the records' conditional formatting.
    virtual bool reflectFormatting() const { return true; }

    void prepareForReuse() override;
    std::string className() const override;

protected:
    // Whether a set-up for the same record layout keeps the row's content.
    virtual bool keepsLayoutForSamePanel() const { return true; }

private:
    void addSeperator();
    void configureActions(const std::vector<RIRavaRodidirov::Reports::MenuItem>& items, bool trailing);

    std::optional<QuickViewBaseCellModel> m_baseModel;
    // The panel of the model set up last, as rows of equal panels share it.
    std::shared_ptr<const OMLKit::PagePanel> m_panel;
    std::shared_ptr<ReportLayoutView> m_layoutView;
    ReportActionFactory::Swipe m_leftSwipeActionsFactory;
    ReportActionFactory::Swipe m_rightSwipeActionsFactory;
    // The actions each side shows now, the menu items they were worked out
    // from, and whether they were placed right to left: a row given the same
    // items again keeps its buttons without working them out again.
    struct ShownActions {
        std::vector<RIRavaRodidirov::Reports::MenuItem> items;
        std::vector<ReportAction> actions;
        bool rightToLeft = false;
    };
    std::optional<ShownActions> m_leftShown;
    std::optional<ShownActions> m_rightShown;
    std::shared_ptr<UIKit::UIView> m_seperatorView;
};

}  // namespace plexora
