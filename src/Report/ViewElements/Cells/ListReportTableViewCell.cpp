#include "Report/ViewElements/Cells/ListReportTableViewCell.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "Report/Layout/ReportLayoutView.h"

#include "UIKit/UITableView.h"

namespace plexora {

using namespace UIKit;

namespace {

// The rows of one report state share its model, and rows of the states that
// follow mostly show the same layout: a model's panel is compared once with
// the last one seen, and rows built from equal panels hold the same pointer,
// so a row asks whether it keeps its layout without comparing whole panels.
// A model is known by its id, as the rows know it.
const std::shared_ptr<const OMLKit::PagePanel>& sharedListPanel(const QuickViewBaseCellModel& model) {
    static std::string modelID;
    static std::shared_ptr<const OMLKit::PagePanel> panel;
    if (!panel || modelID != model.uniqueID) {
        if (!panel || !(*panel == *model.panel))
            panel = std::make_shared<const OMLKit::PagePanel>(*model.panel);
        modelID = model.uniqueID;
    }
    return panel;
}

}  // namespace

ListReportTableViewCell::ListReportTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : SwipeCell(style, std::move(reuseIdentifier)), m_seperatorView(UIView::make()) {
    SwipeCellConfiguration configuration;
    configuration.topInset = 7.5;
    configuration.bottomInset = 7.5;
    configuration.cardLeftRightPadding = 0;
    configuration.cardCornerRadius = 0;
    setCellConfiguration(configuration);
}

ListReportTableViewCell::~ListReportTableViewCell() = default;

std::string ListReportTableViewCell::className() const {
    return "ListReportTableViewCell";
}

void ListReportTableViewCell::setupCell(const QuickViewBaseCellModel& model) {
    const bool styleChanged = !m_baseModel || m_baseModel->displayStyle != model.displayStyle;
    // Every new data source brings a new model; a row whose layout was built
    // from the same panel keeps it, since configureCell refills it anyway.
    const auto& panel = model.panel ? sharedListPanel(model) : nullptr;
    const bool samePanel = m_layoutView && model.panel && m_baseModel &&
                           (m_baseModel->uniqueID == model.uniqueID || (m_panel && m_panel == panel) ||
                            m_layoutView->panel() == *model.panel);
    m_panel = panel;
    if (samePanel) {
        // The kept model's panel is the layout's, equal to the new one: not copied again.
        m_baseModel->uniqueID = model.uniqueID;
        m_baseModel->displayStyle = model.displayStyle;
        m_baseModel->groupedColumn = model.groupedColumn;
    } else {
        m_baseModel = model;
    }
    if (styleChanged) setCellStyle(model.displayStyle);
    if (model.displayStyle == CellDisplayStyle::card) {
        m_seperatorView->removeFromSuperview();
    } else {
        addSeperator();
    }
    if (samePanel && keepsLayoutForSamePanel()) return;
    m_layoutView = nullptr;
    if (model.panel) {
        m_layoutView = ReportLayoutView::make(*model.panel, RIRavaRodidirov::ReportViewType::listing);
        configureContentView(m_layoutView);
    } else {
        setSwipeContentView(UIView::make());
    }
}

void ListReportTableViewCell::configureContentView(const std::shared_ptr<ReportLayoutView>& layoutView) {
    setSwipeContentView(layoutView);
}

void ListReportTableViewCell::addSeperator() {
    // Its constraints stay active while it is in the row.
    if (m_seperatorView->superview() == this) return;
    m_seperatorView->setBackgroundColor(tableSeparatorColor());
    m_seperatorView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_seperatorView);
    NSLayoutConstraint::activate(
        {m_seperatorView->leadingAnchor().constraintEqualTo(contentView().leadingAnchor(), 15),
         m_seperatorView->bottomAnchor().constraintEqualTo(bottomAnchor()),
         m_seperatorView->trailingAnchor().constraintEqualTo(trailingAnchor()),
         m_seperatorView->heightAnchor().constraintEqualToConstant(0.3)});
}

void ListReportTableViewCell::configureCell(const QuickViewRecordConfiguration& configuration) {
    setHasTapAction(configuration.hasTapAction);
    setHasLongPressActions(configuration.hasLongPressAction);
    setHasOverFlowActions(configuration.hasOverFlowAction);
    configureActions(configuration.rightSwipeActions, true);
    configureActions(configuration.leftSwipeActions, false);
    if (m_layoutView && configuration.record) {
        std::vector<std::string> grouped;
        if (m_baseModel) {
            for (const auto& column : m_baseModel->groupedColumn) grouped.push_back(column.linkName);
        }
        m_layoutView->refreshView(*configuration.record, grouped, reflectFormatting());
        // A row is heard, and named by a test, by what it shows.
        setAccessibilityLabel(m_layoutView->spokenText());
    }
}

void ListReportTableViewCell::configureActions(const std::vector<RIRavaRodidirov::Reports::MenuItem>& items,
                                               bool trailing) {
    const bool rightToLeft = appLayoutIsRightToLeft();
    auto& current = trailing ? m_rightShown : m_leftShown;
    if (current && current->rightToLeft == rightToLeft && current->items == items) return;
    auto shown = ReportActionUtility::displayableActions(ReportActionUtility::reportActions(items), 3,
                                                         ReportActionUtility::Included::all());
    const bool sameActions = current && current->rightToLeft == rightToLeft && current->actions == shown;
    current = ShownActions{items, shown, rightToLeft};
    if (sameActions) return;
    auto& factory = trailing ? m_rightSwipeActionsFactory : m_leftSwipeActionsFactory;
    factory = ReportActionFactory::Swipe(std::move(shown));
    auto models = factory.swipeActions();
    // Trailing actions sit at the right in left-to-right layouts.
    if (trailing != rightToLeft) {
        setRightActions(std::move(models));
    } else {
        setLeftActions(std::move(models));
    }
}

void ListReportTableViewCell::prepareForReuse() {
    SwipeCell::prepareForReuse();
    if (m_layoutView) m_layoutView->resetForReuse();
}

}  // namespace plexora
