/*
 * Draws one filter option as a card: a header with title, count badge and arrow above an inner
 * table of the option's values. configureView has to run first; it stores a copy of the display
 * record, rebuilds the header and constraints, and then sets the table's height by calculation.
 * The cell is its own table's data source and delegate, so rows, badge and arrow all follow that
 * one copy. Row taps change the copy and are passed on through updataModelToMainModel, header taps
 * go to the delegate, and showing the last row calls fetchLoadMoreCase.
 */
#include "Report/AutoFilter/AutoFilterTableViewContainerCell.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIApplication+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "Parent/CornerViewConstructor.h"
#include "Report/AutoFilter/AutoFilterViewController.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <algorithm>
#include <string>

namespace plexora {

using namespace UIKit;
using Model = AutoFilterDataSource::AutoFilterModel;

namespace {

UIColor fadedBlack() {
    return ColorConstants::black().value_or(UIColor::black()).withAlphaComponent(0.5);
}

// Rows count 50 points each; the visible part stops at five.
constexpr long visibleRows = 5;

}  // namespace

AutoFilterTableViewContainerCell::AutoFilterTableViewContainerCell(UITableViewCellStyle style,
                                                                   std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)) {}

AutoFilterTableViewContainerCell::~AutoFilterTableViewContainerCell() = default;

// Built on first use and then kept, so the same table object serves the cell through later
// reconfigurations.
const std::shared_ptr<UITableView>& AutoFilterTableViewContainerCell::tableView() {
    if (!m_tableView) {
        m_tableView = UIView::make<UITableView>(CGRect{}, UITableViewStyle::plain);
        auto& table = *m_tableView;
        table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
        table.setBackgroundColor(UIColor::clear());
        table.setTableFooterView(UIView::make(CGRect{}));
        // The identifier has to match the one dequeued in cellForRow, since a table cannot dequeue
        // for an index path what was not registered.
        table.registerCell<AutoFilterSelectionCell>("AutoFilterSelectionCell");
        table.setRowHeight(UITableView::automaticDimension);
        table.setEstimatedRowHeight(270);
        table.setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_tableView;
}

const std::shared_ptr<UIImageView>& AutoFilterTableViewContainerCell::iconView() {
    if (!m_iconView) {
        m_iconView = UIView::make<UIImageView>(templateImage(SharedAssets::icArrowDown));
        m_iconView->setTintColor(fadedBlack());
        m_iconView->setUserInteractionEnabled(true);
        m_iconView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_iconView;
}

const std::shared_ptr<UILabel>& AutoFilterTableViewContainerCell::selectCountLable() {
    if (!m_selectCountLable) {
        m_selectCountLable = UIView::make<UILabel>();
        auto& badge = *m_selectCountLable;
        badge.setText("0");
        badge.setTextAlignment(NSTextAlignment::center);
        // Half of the 22-point side fixed in the header layout, which makes the badge a circle.
        badge.layer().setCornerRadius(11);
        badge.setClipsToBounds(true);
        badge.setFont(FontManager::shared().customFont(13, UIFontWeight::regular));
        badge.setTranslatesAutoresizingMaskIntoConstraints(false);
        badge.setTextColor(tintColor());
        badge.setBackgroundColor(tintColor().withAlphaComponent(0.2));
    }
    return m_selectCountLable;
}

bool AutoFilterTableViewContainerCell::isDisabled(long section) const {
    return std::find(indexOfdisabledSections.begin(), indexOfdisabledSections.end(), std::size_t(section)) !=
           indexOfdisabledSections.end();
}

// The model is stored first because setUpView reads the title and open state from it. setUpView in
// turn comes before the height changes because it creates the constraints that
// updateHeightConstrintForTableView sets; without them that method returns having done nothing.
void AutoFilterTableViewContainerCell::configureView(const Model& model,
                                                     const std::optional<Foundation::IndexPath>&,
                                                     bool isAutoFilterSeparationSupported) {
    cellModel = model;
    setUpView();
    const auto count = model.sectionModel.cellModels.size();
    auto& table = *tableView();
    table.setScrollEnabled(count > std::size_t(visibleRows));
    int extra = 0;
    if (count > 0) {
        table.setTableFooterView(UIView::make(CGRect{}));
        updateHeightConstrintForTableView(0);
    }
    // A lookup option among others waits for its first page under a loader;
    // a lone one shows the screen's own loader instead.
    if (model.shouldBeginInitalFetch && model.isLookUpField && !isTheOnlyCell &&
        !isAutoFilterSeparationSupported) {
        loadMorecase();
        // The loader sits in the table's footer, so the table has to grow by its height; with no
        // values yet, the loader is all that an open section shows.
        extra = int(loaderHeight);
    } else {
        table.setTableFooterView(UIView::make(CGRect{}));
    }
    updateHeightConstrintForTableView(extra);
    table.reloadData();
    constructBottomCurve();
}

// Builds the card's views and constraints. The header is made anew on each call, while the table
// object is kept and added again.
void AutoFilterTableViewContainerCell::setUpView() {
    auto& content = contentView();
    content.setBackgroundColor(ColorConstants::tertiaryBackground().value_or(UIColor::white()));
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    // Configured once; a second call rebuilds the card from scratch.
    if (m_header) m_header->removeFromSuperview();
    if (m_tableView) m_tableView->removeFromSuperview();
    m_header = constructHeaderForSections(
        cellModel ? cellModel->sectionModel.title.value_or("") : std::string(), sectionTag.value_or(0));
    auto& header = *m_header;
    auto& table = *tableView();
    auto self = std::static_pointer_cast<AutoFilterTableViewContainerCell>(sharedView());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    header.setTranslatesAutoresizingMaskIntoConstraints(false);
    content.addSubview(m_header);
    content.addSubview(m_tableView);
    // Kept as members because opening and closing the section changes the constants of both; the
    // height starts at 0, as for a closed section.
    m_tableViewTopConstraint = table.topAnchor().constraintEqualTo(header.bottomAnchor());
    m_tableViewHeightConstraint = table.heightAnchor().constraintEqualToConstant(0);
    // The card is sized by its contents: before the table measures it, its
    // cell's estimated height gives way rather than the card's parts.
    auto bottom = table.bottomAnchor().constraintEqualTo(content.bottomAnchor());
    bottom->setPriority(LayoutPriority::required - 1);
    activateConstraints({horizontalEdgesEqual(header, content),
                         horizontalEdgesEqual(table, content),
                         {header.topAnchor().constraintEqualTo(content.topAnchor()),
                          header.heightAnchor().constraintEqualToConstant(headerHeight),
                          m_tableViewTopConstraint, bottom, m_tableViewHeightConstraint}});
}

std::shared_ptr<UIView> AutoFilterTableViewContainerCell::constructHeaderForSections(const std::string& title,
                                                                                     long section) {
    auto header = UIView::make();
    header->setBackgroundColor(ColorConstants::tertiaryBackground().value_or(UIColor::white()));
    auto label = UIView::make<UILabel>();
    label->setText(title);
    label->setFont(FontManager::shared().customFont(17, UIFontWeight::semibold));
    label->setBackgroundColor(UIColor::clear());
    label->setTextAlignment(appLayoutIsRightToLeft() ? NSTextAlignment::right : NSTextAlignment::left);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& arrow = *iconView();
    auto& badge = *selectCountLable();
    header->addSubview(label);
    // The arrow and badge are single members, and adding a view to a new parent takes it out of
    // the old one, so they move along to each header built.
    header->addSubview(iconView());
    header->addSubview(selectCountLable());
    // The title stops before the badge so that a long one never runs under it.
    activateConstraints({verticalEdgesEqual(*label, *header),
                         sizeEqualToConstant(arrow, {20, 20}),
                         sizeEqualToConstant(badge, {22, 22}),
                         {label->leadingAnchor().constraintEqualTo(header->leadingAnchor(), 15),
                          label->trailingAnchor().constraintEqualTo(badge.leadingAnchor(), -8),
                          arrow.bottomAnchor().constraintEqualTo(header->bottomAnchor(), -18),
                          arrow.trailingAnchor().constraintEqualTo(header->trailingAnchor(), -15),
                          badge.bottomAnchor().constraintEqualTo(header->bottomAnchor(), -18),
                          badge.trailingAnchor().constraintEqualTo(arrow.leadingAnchor(), -15)}});
    CornerViewConstructor corners(*header);
    // The header has bottom corners of its own just while the section is closed. Once open, the
    // table continues below it and the rounding at the end is left to constructBottomCurve. A
    // missing model is treated as open, as in styleArrow.
    const bool expanded = !cellModel || !cellModel->isInCollapsedState;
    corners.topLeft().setAlpha(1);
    corners.topRight().setAlpha(1);
    corners.bottomLeft().setAlpha(expanded ? 0 : 1);
    corners.bottomRight().setAlpha(expanded ? 0 : 1);
    styleArrow();
    header->setTag(section);
    m_header = header;
    selectCountUpdate();
    // A disabled section is dimmed and gets no tap recognizer, so its header no longer reacts to
    // taps.
    if (isDisabled(section)) {
        std::weak_ptr<UIView> weak = header;
        Dispatch::DispatchQueue::main().async(
            Base::weakCallback(weak, [](UIView& dimmed) { dimmed.layer().setOpacity(0.4f); }));
    } else {
        // The cell owns the header and the header owns the recognizer, so a strong pointer here
        // would close a cycle and keep the cell alive.
        std::weak_ptr<UIView> weak = sharedView();
        header->addGestureRecognizer(
            std::make_shared<UITapGestureRecognizer>(Base::weakCallback<AutoFilterTableViewContainerCell>(
                weak, [](AutoFilterTableViewContainerCell& self, UIGestureRecognizer& gesture) {
                    self.getFilterValues(gesture);
                })));
        header->setAlpha(1);
    }
    return header;
}

void AutoFilterTableViewContainerCell::styleArrow() {
    auto& arrow = *iconView();
    if (!cellModel || !cellModel->isInCollapsedState) {
        arrow.setImage(templateImage(SharedAssets::icArrowUp));
        arrow.setTintColor(contentView().tintColor());
    } else {
        arrow.setImage(templateImage(SharedAssets::icArrowDown));
        arrow.setTintColor(fadedBlack());
    }
}

// Works out the table's height from the number of values. With 50-point rows, 3 values give 150
// and 8 values stop at 250, plus extra for a loader. A closed section ends at 0 whatever was
// worked out before.
void AutoFilterTableViewContainerCell::updateHeightConstrintForTableView(int extra) {
    if (!cellModel || !m_tableViewHeightConstraint) return;
    const auto n = CGFloat(cellModel->sectionModel.cellModels.size());
    CGFloat height = std::min(n * rowHeight, visibleRows * rowHeight) + CGFloat(extra);
    if (isTheOnlyCell) {
        // The lone option fills the screen's table rather than stopping at five rows.
        auto top = topMostViewController();
        if (auto screen = std::dynamic_pointer_cast<AutoFilterViewController>(top)) {
            // With 600 points in the screen's table, 14 rows need 700, so the height becomes 600
            // less the header and the list scrolls; 4 rows need 200 and get 208 with scrolling
            // off. If another controller is topmost, the five-row height stands.
            const auto m = CGFloat(long(screen->tableView()->bounds().maxY()));
            if (n * rowHeight >= m) {
                height = m - headerHeight;
            } else {
                tableView()->setScrollEnabled(false);
                height = n * rowHeight + 8;
            }
        }
    }
    // An open table overlaps the lowest 15 points of the header. The content ends where the table
    // ends, so a closed card that kept this offset would be 15 points shorter than its header.
    m_tableViewTopConstraint->setConstant(-15);
    if (cellModel->isInCollapsedState) {
        m_tableViewTopConstraint->setConstant(0);
        height = 0;
    }
    m_tableViewHeightConstraint->setConstant(height);
    contentView().layoutIfNeeded();
}

// A table footer is sized by its frame rather than by constraints, hence the explicit width and
// height. It replaces the present footer and stays until configureView sets the footer again.
void AutoFilterTableViewContainerCell::loadMorecase() {
    auto loader = UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::gray);
    loader->setColor(fadedBlack());
    loader->setFrame(CGRect{0, 0, bounds().size.width, loaderHeight});
    loader->startAnimating();
    tableView()->setTableFooterView(loader);
}

void AutoFilterTableViewContainerCell::constructBottomCurve() {
    if (!cellModel) return;
    CornerViewConstructor corners(contentView());
    // The corners are hidden just for a lone option without values; other cards show them, open or
    // closed.
    const bool show = !isTheOnlyCell || !cellModel->sectionModel.cellModels.empty();
    corners.bottomLeft().setAlpha(show ? 1 : 0);
    corners.bottomRight().setAlpha(show ? 1 : 0);
}

// Counts the chosen values in cellModel, so it has to run again after each toggle. At zero the
// badge is hidden and its old text is left in place.
void AutoFilterTableViewContainerCell::selectCountUpdate() {
    if (!cellModel) return;
    const auto& values = cellModel->sectionModel.cellModels;
    const auto count =
        std::count_if(values.begin(), values.end(),
                      [](const AutoFilterDataSource::CellModel& value) { return value.selected; });
    auto& badge = *selectCountLable();
    badge.setHidden(count == 0);
    if (count > 0) badge.setText(std::to_string(count));
}

// Reports a header tap, taking the section from the header's tag or, failing that, from sectionTag
// or 0. The inner table then reloads from whatever cellModel holds once the delegate has returned.
void AutoFilterTableViewContainerCell::getFilterValues(UIGestureRecognizer& gesture) {
    const long section = gesture.view() ? gesture.view()->tag() : sectionTag.value_or(0);
    if (auto target = delegate.lock()) target->didTapOptionHeader(std::size_t(section));
    if (m_tableView) m_tableView->reloadData();
}

// The badge and arrow hold colours taken from the tint when they were styled, so they have to be
// painted again when it changes.
void AutoFilterTableViewContainerCell::tintColorDidChange() {
    UITableViewCell::tintColorDidChange();
    auto& badge = *selectCountLable();
    badge.setTextColor(tintColor());
    badge.setBackgroundColor(tintColor().withAlphaComponent(0.2));
    styleArrow();
}

// A closed section reports no rows, matching the zero height set for it.
long AutoFilterTableViewContainerCell::numberOfRows(UITableView&, long) {
    if (!cellModel || cellModel->isInCollapsedState) return 0;
    return long(cellModel->sectionModel.cellModels.size());
}

std::shared_ptr<UITableViewCell> AutoFilterTableViewContainerCell::cellForRow(
    UITableView& table, const Foundation::IndexPath& indexPath) {
    auto dequeued = table.dequeueReusableCell("AutoFilterSelectionCell", indexPath);
    auto cell = std::dynamic_pointer_cast<AutoFilterSelectionCell>(dequeued);
    // Without a model an empty list stands in, so the range test below covers that case as well
    // and yields a blank cell.
    const auto& values =
        cellModel ? cellModel->sectionModel.cellModels : std::vector<AutoFilterDataSource::CellModel>{};
    if (!cell || std::size_t(indexPath.row) >= values.size()) return std::make_shared<UITableViewCell>();
    const auto& value = values[std::size_t(indexPath.row)];
    cell->configure(ColumnSelectionCellModel{value.title, value.selected, false, SelectionButtonType::check,
                                             std::size_t(indexPath.row) + 1 == values.size()});
    cell->setBackgroundColor(UIColor::clear());
    return cell;
}

// Flips one value in this cell's own copy and returns a reference into it. The caller has to make
// sure that a model exists; at() throws for a row out of range.
const Model& AutoFilterTableViewContainerCell::toggleSelctionDatamodel(long row) {
    auto& value = cellModel->sectionModel.cellModels.at(std::size_t(row));
    value.selected = !value.selected;
    return *cellModel;
}

void AutoFilterTableViewContainerCell::didSelectRow(UITableView& table,
                                                    const Foundation::IndexPath& indexPath) {
    table.deselectRow(indexPath, false);
    auto cell = std::dynamic_pointer_cast<AutoFilterSelectionCell>(table.cellForRow(indexPath));
    if (!cell || !cellModel || std::size_t(indexPath.row) >= cellModel->sectionModel.cellModels.size())
        return;
    const auto& changed = toggleSelctionDatamodel(indexPath.row);
    // Taken as a plain bool before the callback runs, because changed refers to cellModel and
    // would show whatever a reconfiguration put there.
    const bool selected = changed.sectionModel.cellModels[std::size_t(indexPath.row)].selected;
    // The cell edits a copy, so this callback is how a choice gets out of it; with none set, the
    // next configureView overwrites the change.
    if (updataModelToMainModel) updataModelToMainModel(changed, indexPath, selected);
    selectCountUpdate();
    cell->setSelected(selected, false);
    if (cell->model) cell->model->isSelected = selected;
    cell->toggleBttn();
}

// Asks for the next page when the last row comes up: with 20 values that is row 19. A saturated
// option asks for nothing. The last row can come into view repeatedly, so the callback may fire
// more than once for a page; fetchAndUpdateFliterValues in the presenter drops repeats for a
// section already loading.
void AutoFilterTableViewContainerCell::willDisplayCell(UITableView&, UITableViewCell&,
                                                       const Foundation::IndexPath& indexPath) {
    if (!cellModel || cellModel->issaturated) return;
    if (std::size_t(indexPath.row) + 1 != cellModel->sectionModel.cellModels.size()) return;
    loadMorecase();
    if (fetchLoadMoreCase) fetchLoadMoreCase(indexPath);
}

}  // namespace plexora
