/*
 * Turns the list of filter options into a table with one section per option and a single row in
 * it, so a section number doubles as the index into dataSourceModel. Header taps and paging
 * requests run from a card to the presenter; new values come back through reloadUiForSection or
 * reloadTableInSection, which swap in the data source before touching the table. A chosen value is
 * written straight into that data source, and the presenter then decides about Apply. The
 * presenter must be set before the view loads, or its own viewDidLoad is not called.
 */
#include "Report/AutoFilter/AutoFilterViewController.h"

#include "Constants/ColorConstants.h"
#include "Parent/CornerViewConstructor.h"
#include "Parent/PresentationInfoProtocol.h"
#include "Report/AutoFilter/AutoFilterRouter.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/AutofilterAPIService.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

namespace {

constexpr CGFloat sectionSpacing = 11;

}  // namespace

// Separation support is read once and kept, so the lone-option opening, the footer loader and the
// cards all go by the same answer.
AutoFilterViewController::AutoFilterViewController()
    : m_isAutoFilterSeparationSupported(RR::ReportVersionManager::supportAutoFilterSeperation()) {}

AutoFilterViewController::~AutoFilterViewController() = default;

const std::shared_ptr<UIBarButtonItem>& AutoFilterViewController::applyButton() {
    if (!m_applyButton) {
        m_applyButton =
            UIBarButtonItem::withTitle(KQLocalizedString("ui.label.apply"), UIBarButtonItemStyle::done);
        m_applyButton->setTarget(std::static_pointer_cast<AutoFilterViewController>(sharedController()),
                                 &AutoFilterViewController::applyButtonPressed);
        // This class does not enable the button itself; it calls enableApplyButtonOrNot on the
        // presenter after values or choices change.
        m_applyButton->setEnabled(false);
    }
    return m_applyButton;
}

void AutoFilterViewController::viewDidLoad() {
    CardLayoutTableViewController::viewDidLoad();
    auto& table = *tableView();
    table.setEstimatedRowHeight(270);
    table.setSectionHeaderHeight(sectionSpacing);
    // If the presenter hands over its options during this call, the size check at the end of this
    // method already sees them; options that arrive later do not pass through that check.
    if (m_presenter) m_presenter->viewDidLoad();
    auto self = std::static_pointer_cast<AutoFilterViewController>(sharedController());
    table.setShowsVerticalScrollIndicator(false);
    table.setShowsHorizontalScrollIndicator(false);
    // The outer row is a whole card, so selecting it means nothing; taps are handled inside the
    // card by its header and its inner table.
    table.setAllowsSelection(false);
    table.setSeparatorStyle(UITableViewCellSeparatorStyle::none);
    table.registerCell<AutoFilterTableViewContainerCell>("AutoFilterTableViewContainerCell");
    auto cancel =
        UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain);
    cancel->setTarget(self, &AutoFilterViewController::dismissView);
    navigationItem().setLeftBarButtonItem(cancel);
    navigationItem().setRightBarButtonItem(applyButton());
    // A lone option opens by itself (with separation support the presenter opens it once the options arrive).
    if (m_presenter && m_dataSource && m_dataSource->dataSourceModel.size() == 1 &&
        !m_isAutoFilterSeparationSupported)
        m_presenter->fetchFilterValuesForOption(0);
}

void AutoFilterViewController::showDataSource(std::shared_ptr<AutoFilterDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    tableView()->reloadData();
}

void AutoFilterViewController::reloadUiForSection(std::size_t section,
                                                  std::shared_ptr<AutoFilterDataSource> dataSource) {
    // The new state must hold as many options as the table already shows: reloading one section
    // does not add or remove others, and UITableView rejects a changed section count.
    m_dataSource = std::move(dataSource);
    UIView::performWithoutAnimation([&] {
        tableView()->reloadSections(Foundation::IndexSet(long(section)), UITableViewRowAnimation::none);
    });
    if (m_presenter) m_presenter->enableApplyButtonOrNot();
}

void AutoFilterViewController::reloadTableInSection(std::size_t section,
                                                    std::shared_ptr<AutoFilterDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    std::weak_ptr<AutoFilterViewController> weak =
        std::static_pointer_cast<AutoFilterViewController>(sharedController());
    // The card is refreshed later on the main queue, and the weak pointer lets the screen go away
    // in between. By then m_dataSource may have been replaced again, so the index is checked and
    // the record read inside the closure.
    Dispatch::DispatchQueue::main().async(Base::weakCallback(weak, [section](AutoFilterViewController& self) {
        auto card = std::dynamic_pointer_cast<AutoFilterTableViewContainerCell>(
            self.tableView()->cellForRow(Foundation::IndexPath(0, long(section))));
        // For a section out of view the table returns no card. Nothing is lost, because cellForRow
        // builds that card from m_dataSource when it scrolls in.
        if (card && self.m_dataSource && section < self.m_dataSource->dataSourceModel.size()) {
            const auto& record = self.m_dataSource->dataSourceModel[section];
            card->cellModel = record;
            card->tableView()->reloadData();
            // The last page is in: the next-page loader goes.
            if (record.issaturated) card->tableView()->setTableFooterView(UIView::make(CGRect{}));
        }
        if (self.m_presenter) self.m_presenter->enableApplyButtonOrNot();
    }));
}

void AutoFilterViewController::didTapOptionHeader(std::size_t section) {
    if (m_presenter) m_presenter->fetchFilterValuesForOption(section);
}

void AutoFilterViewController::dismissView() {
    // Goes through the override below, so Cancel works for a pushed screen as well as a presented
    // one.
    dismiss(true, nullptr);
}

void AutoFilterViewController::applyButtonPressed() {
    if (m_presenter) m_presenter->applyButtonPressed();
}

void AutoFilterViewController::dismiss(bool animated, Completion completion) {
    if (popIfPushed(*this, animated)) {
        // After a pop the completion runs at once, so it cannot count on the animation being over.
        // The return keeps the base class from ending the presentation as well.
        if (completion) completion();
        return;
    }
    CardLayoutTableViewController::dismiss(animated, std::move(completion));
}

bool AutoFilterViewController::showsFooterLoader() const {
    // viewForFooter and heightForFooter both ask this method, so view and height agree. Two
    // options give no loader; one lookup option awaiting its first fetch, without separation
    // support, gives a footer of 50 points.
    if (!m_dataSource || m_dataSource->dataSourceModel.size() != 1 || m_isAutoFilterSeparationSupported)
        return false;
    const auto& only = m_dataSource->dataSourceModel.front();
    return only.isLookUpField && only.shouldBeginInitalFetch;
}

long AutoFilterViewController::numberOfSections(UITableView&) {
    return m_dataSource ? long(m_dataSource->dataSourceModel.size()) : 0;
}

long AutoFilterViewController::numberOfRows(UITableView&, long) {
    return 1;
}

std::shared_ptr<UITableViewCell> AutoFilterViewController::cellForRow(
    UITableView&, const Foundation::IndexPath& indexPath) {
    const auto section = std::size_t(indexPath.section);
    // A section past the options gets a blank cell. A negative section becomes a huge unsigned
    // number and is caught by the same test.
    if (!m_dataSource || section >= m_dataSource->dataSourceModel.size())
        return std::make_shared<UITableViewCell>();
    // A new card every time: a rebuilt section shows its option afresh.
    auto card = UIView::make<AutoFilterTableViewContainerCell>();
    auto self = std::static_pointer_cast<AutoFilterViewController>(sharedController());
    card->delegate = std::static_pointer_cast<AutoFilterTableViewContainerCellDelegate>(self);
    // These fields are filled before configureView builds the card, so they are in place while it
    // does.
    card->sectionTag = long(section);
    card->isTheOnlyCell = m_dataSource->dataSourceModel.size() == 1;
    card->indexOfdisabledSections = m_indexOfdisabledSections;
    card->configureView(m_dataSource->dataSourceModel[section], m_lastTapedIndexPath,
                        m_isAutoFilterSeparationSupported);
    // The table holds the card and the screen holds the table, so a strong pointer in the card's
    // callbacks would keep the screen alive for ever.
    std::weak_ptr<AutoFilterViewController> weak = self;
    card->updataModelToMainModel = Base::weakCallback(
        weak, [section](AutoFilterViewController& screen, const AutoFilterDataSource::AutoFilterModel& model,
                        const Foundation::IndexPath& row, bool selected) {
            if (!screen.m_dataSource || section >= screen.m_dataSource->dataSourceModel.size()) return;
            // The option is stored first, the selection recorded next and the presenter asked
            // last, so that it sees both changes.
            screen.m_dataSource->dataSourceModel[section] = model;
            // The card reports a row of its inner table; the option's section is added here. Row 4
            // in the card of section 2 becomes the path with row 4, section 2.
            const Foundation::IndexPath chosen(row.row, long(section));
            if (selected) {
                screen.m_dataSource->model().selectElement(chosen);
            } else {
                screen.m_dataSource->model().deselectElement(chosen);
            }
            if (screen.m_presenter) screen.m_presenter->enableApplyButtonOrNot();
        });
    card->fetchLoadMoreCase = Base::weakCallback(
        weak, [section](AutoFilterViewController& screen, const Foundation::IndexPath& row) {
            screen.m_lastTapedIndexPath = row;
            if (screen.m_presenter) screen.m_presenter->fetchAndUpdateFliterValues(section);
        });
    return card;
}

std::shared_ptr<UIView> AutoFilterViewController::viewForHeader(UITableView&, long) {
    return UIView::make(CGRect{0, 0, 0, sectionSpacing});
}

std::shared_ptr<UIView> AutoFilterViewController::viewForFooter(UITableView&, long) {
    if (!showsFooterLoader()) return UIView::make(CGRect{});
    const auto width = view()->bounds().size.width;
    auto footer = UIView::make(CGRect{0, 0, width, AutoFilterTableViewContainerCell::loaderHeight});
    footer->setBackgroundColor(ColorConstants::tertiaryBackground());
    auto loader = UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::gray);
    loader->setColor(ColorConstants::black().value_or(UIColor::black()).withAlphaComponent(0.5));
    loader->setFrame(CGRect{0, 0, width, AutoFilterTableViewContainerCell::loaderHeight});
    // The width is measured once, when the footer is made; the mask lets the loader follow later
    // changes of width.
    loader->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
    loader->startAnimating();
    footer->addSubview(loader);
    // The loader closes the lone card: its bottom corners are rounded.
    CornerViewConstructor corners(*footer);
    corners.bottomLeft().setAlpha(1);
    corners.bottomRight().setAlpha(1);
    return footer;
}

CGFloat AutoFilterViewController::heightForFooter(UITableView&, long) {
    return showsFooterLoader() ? AutoFilterTableViewContainerCell::loaderHeight : 0;
}

void AutoFilterViewController::willDisplayCell(UITableView&, UITableViewCell&, const Foundation::IndexPath&) {
}

void AutoFilterViewController::didEndDisplayingCell(UITableView&, UITableViewCell&,
                                                    const Foundation::IndexPath&) {
    // Cleared when any card leaves the display, not only the one whose row was remembered.
    m_lastTapedIndexPath.reset();
}

}  // namespace plexora
