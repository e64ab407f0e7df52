/*
 * Builds the record page in viewDidLoad() and feeds its table from the data source's cell models.
 * configurePageTitle() and configureFooter() read the current data source each time they run, so
 * the pager calls them again, and reloads the table, after swapping it. Footer taps go to the
 * weakly held delegate, and previews the cells ask for are presented from here. Text and file
 * cells are reused through registered identifiers, while each picture has a cell of its own.
 */
#include "OfflineRecords/DetailView/OfflineSummaryDatablockViewController.h"

#include "Constants/ColorConstants.h"
#include "Constants/Strings.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "Report/DetailView/DetailViewSummaryFooterView.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"

#include <algorithm>
#include <limits>

namespace plexora {

using namespace UIKit;
using CellClass = OfflineSummaryDatablockDataSource::CellClass;

OfflineSummaryDatablockViewControllerDelegate::~OfflineSummaryDatablockViewControllerDelegate() = default;

namespace {

UIFont pageLabelFont() {
    return FontManager::shared().customFont(13 + preferredTextSize(), UIFontWeight::regular);
}

// The smallest normal positive value rather than 0, because a grouped table answers a header
// height of 0 with its default spacing.
constexpr CGFloat smallestPositiveHeight = std::numeric_limits<CGFloat>::min();

}  // namespace

// A table takes its header's height from the frame and sets the width itself, hence 44 high and 0
// wide.
std::shared_ptr<UILabel> OfflineSummaryDatablockViewController::ViewFactory::pageLabal() {
    auto label = UIView::make<UILabel>();
    label->setFrame(CGRect{{0, 0}, {0, 44}});
    label->setFont(pageLabelFont());
    label->setTextColor(ColorConstants::label().value_or(UIColor::black()));
    label->setTextAlignment(NSTextAlignment::center);
    label->setNumberOfLines(1);
    return label;
}

const std::vector<std::string>& OfflineSummaryDatablockViewController::restrictedEditAccounts() {
    // The platform's own sample and template accounts: their forms are read-only.
    static const std::vector<std::string> accounts{"plexora_samples", "plexora_templates",
                                                   "plexora_marketplace", "plexora_demo_readonly"};
    return accounts;
}

OfflineSummaryDatablockViewController::OfflineSummaryDatablockViewController(
    std::shared_ptr<OfflineSummaryDatablockDataSource> dataSource, bool showPageNumber)
    : m_showPageNumber(showPageNumber),
      m_dataSource(std::move(dataSource)),
      m_tableView(UIView::make<UITableView>(CGRect{}, UITableViewStyle::grouped)),
      m_footerView(UIView::make<DetailViewSummaryFooterView>()),
      m_pageLabel(ViewFactory::pageLabal()) {}

OfflineSummaryDatablockViewController::~OfflineSummaryDatablockViewController() = default;

std::shared_ptr<UIResponder> OfflineSummaryDatablockViewController::fontTarget() {
    return sharedController();
}

// The lambda captures nothing and gets the page as its argument, so a stored action does not keep
// the page alive. A target of another type is ignored.
FontHandlingProtocol::FontAction OfflineSummaryDatablockViewController::fontAction() {
    return [](UIResponder& target) {
        if (auto* page = dynamic_cast<OfflineSummaryDatablockViewController*>(&target)) page->reloadFont();
    };
}

void OfflineSummaryDatablockViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    m_tableView->setDataSource(sharedAs<OfflineSummaryDatablockViewController>());
    m_tableView->setDelegate(sharedAs<OfflineSummaryDatablockViewController>());
    m_tableView->setEstimatedRowHeight(70);
    m_tableView->setEstimatedSectionFooterHeight(5);
    view()->addSubview(m_tableView);
    view()->addSubview(m_footerView);
    // Image cells are not registered: their identifiers are generated per picture, and
    // offlineSummaryImageCell() creates them.
    m_tableView->registerCell<OfflineSummaryTextCell>(OfflineSummaryTextCell::reuseIdentifier);
    m_tableView->registerCell<OfflineSummaryFileCell>(OfflineSummaryFileCell::reuseIdentifier);
    m_tableView->setTableFooterView(UIView::make<UIView>());
    // Without this the autoresizing masks would become constraints that conflict with the ones
    // activated below.
    m_tableView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_footerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    activateConstraints(
        {horizontalEdgesEqual(*m_tableView, *view()),
         horizontalEdgesEqual(*m_footerView, *m_tableView),
         {m_tableView->topAnchor().constraintEqualTo(view()->safeAreaLayoutGuide()->topAnchor()),
          m_tableView->bottomAnchor().constraintEqualTo(m_footerView->topAnchor()),
          m_footerView->bottomAnchor().constraintEqualTo(view()->bottomAnchor())}});
    configurePageTitle();
    configureFooter();
    m_tableView->reloadData();
}

void OfflineSummaryDatablockViewController::configurePageTitle() {
    if (m_showPageNumber) {
        m_pageLabel->setText(m_dataSource->pageString());
        m_tableView->setTableHeaderView(m_pageLabel);
    } else {
        // A grouped table without a header view leaves a gap at its top; an almost flat view takes
        // that place.
        auto gap = UIView::make<UIView>();
        gap->setFrame(CGRect{{0, 0}, {0, smallestPositiveHeight}});
        m_tableView->setTableHeaderView(gap);
    }
}

// Builds new buttons on every call and hands the footer the full list, so a call after a data
// source swap also applies the new report's owner.
void OfflineSummaryDatablockViewController::configureFooter() {
    std::vector<std::shared_ptr<UIView>> buttons;
    // The page owns the footer and so the buttons; a strong pointer in their handlers would keep
    // the page alive for good.
    std::weak_ptr<OfflineSummaryDatablockViewController> weak =
        std::static_pointer_cast<OfflineSummaryDatablockViewController>(sharedController());
    const auto& restricted = restrictedEditAccounts();
    // An exact, case-sensitive match: the owner "plexora_samples" leaves Delete alone, while a
    // name outside the list gets Edit and then Delete.
    if (std::find(restricted.begin(), restricted.end(), m_dataSource->report().appOwnerName) ==
        restricted.end()) {
        auto edit = DetailViewSummaryFooterView::ViewFactory::button();
        edit->setTitle(Strings::uiLabelEdit());
        edit->addHandler(Base::weakCallback(weak, [](OfflineSummaryDatablockViewController& self,
                                                     UIControl&) { self.editButtontapped(); }),
                         UIControlEvents::touchUpInside);
        // The line sits on Edit's trailing edge, so it is absent when Delete stands alone.
        addSeperator(*edit);
        buttons.push_back(edit);
    }
    auto remove = DetailViewSummaryFooterView::ViewFactory::button();
    remove->setTitle(Strings::uiLabelDelete());
    remove->addHandler(Base::weakCallback(weak, [](OfflineSummaryDatablockViewController& self,
                                                   UIControl&) { self.deleteButtontapped(); }),
                       UIControlEvents::touchUpInside);
    buttons.push_back(remove);
    m_footerView->setViews(buttons);
}

// The line has to be inside the button before its constraints are activated, since these need a
// common ancestor.
void OfflineSummaryDatablockViewController::addSeperator(UIView& button) {
    auto line = UIView::make<UIView>();
    line->setBackgroundColor(ReportColor::QuickView::Footer::border());
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    button.addSubview(line);
    activateConstraints({verticalEdgesEqual(*line, button),
                         {line->trailingAnchor().constraintEqualTo(button.trailingAnchor()),
                          line->widthAnchor().constraintEqualToConstant(0.5)}});
}

void OfflineSummaryDatablockViewController::reloadFont() {
    m_pageLabel->setFont(pageLabelFont());
}

// A tap does nothing once the delegate is gone. The page passes itself, so the delegate can read
// the record from its data source.
void OfflineSummaryDatablockViewController::editButtontapped() {
    if (auto owner = delegate()) owner->datablockViewControllerDidTapEdit(*this);
}

void OfflineSummaryDatablockViewController::deleteButtontapped() {
    if (auto owner = delegate()) owner->datablockViewControllerDidTapDelete(*this);
}

void OfflineSummaryDatablockViewController::presentPreview(std::shared_ptr<UIViewController> preview) {
    present(std::move(preview), true);
}

long OfflineSummaryDatablockViewController::numberOfSections(UITableView&) {
    return static_cast<long>(m_dataSource->sectionModels().size());
}

// A negative or too large section gives 0 rows instead of reading past the vector.
long OfflineSummaryDatablockViewController::numberOfRows(UITableView&, long section) {
    const auto& sections = m_dataSource->sectionModels();
    return section >= 0 && static_cast<std::size_t>(section) < sections.size()
               ? static_cast<long>(sections[static_cast<std::size_t>(section)].cellModels.size())
               : 0;
}

std::shared_ptr<UITableViewCell> OfflineSummaryDatablockViewController::cellForRow(
    UITableView& tableView, const IndexPath& indexPath) {
    const auto model = m_dataSource->cellModel(indexPath);
    // Has to be sorted out first: dequeuing with an index path fails for an identifier that was
    // never registered, and a picture's is not.
    if (model.uniqueIdentifier && model.cellClass == CellClass::image)
        return offlineSummaryImageCell(model, tableView);
    auto cell = tableView.dequeueReusableCell(model.identifier, indexPath);
    if (auto* configurable = dynamic_cast<ConfigurableOfflineSummaryViewCell*>(cell.get())) {
        // A dequeued cell may come from another row, so delegate and content are set every time.
        configurable->setDelegate(sharedAs<OfflineSummaryDatablockViewController>());
        configurable->configure(model);
    }
    return cell;
}

// Looks for the picture's own cell first and creates it on the first showing; dequeuing without an
// index path returns null instead of failing. Identifiers are generated with the data source, so
// after a swap the pictures get new cells. A cell found again keeps the delegate it got at
// creation.
std::shared_ptr<UITableViewCell> OfflineSummaryDatablockViewController::offlineSummaryImageCell(
    const OfflineSummaryDatablockDataSource::CellModel& model, UITableView& tableView) {
    auto delegate = sharedAs<OfflineSummaryDatablockViewController>();
    if (auto cell = std::dynamic_pointer_cast<OfflineSummaryImageCell>(
            tableView.dequeueReusableCell(model.identifier))) {
        cell->configure(model);
        return cell;
    }
    auto cell = std::make_shared<OfflineSummaryImageCell>(UITableViewCellStyle::default_, model.identifier);
    cell->setDelegate(delegate);
    cell->configure(model);
    return cell;
}

// With a page label the first section's header shrinks to almost nothing, so the rows follow the
// label closely; otherwise the table picks the height.
CGFloat OfflineSummaryDatablockViewController::heightForHeader(UITableView&, long section) {
    return section == 0 && m_showPageNumber ? smallestPositiveHeight : UITableView::automaticDimension;
}

}  // namespace plexora
