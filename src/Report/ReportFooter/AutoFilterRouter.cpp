/*
 * Lets a person tick values of a report's filters, section by section, and hands the choice to a
 * delegate on Apply. The screen passes events to the presenter, which loads values through the
 * interactor, writes them into the data source and tells the screen what to reload. Screen and
 * presenter share one data source object, so a change made by either is seen by both. With
 * separation supported, one request brings the options for the whole report; otherwise sections
 * are filled as they are opened. Further pages are asked for when a section's last row appears.
 */
#include "Report/ReportFooter/AutoFilterRouter.h"

#include "Constants/SharedAssets.h"
#include "Form/SelectionList/SelectionModel.h"
#include "Parent/PresentationInfoProtocol.h"
#include "TableModel/PlainTableViewCell.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/AutofilterAPIService.h"

#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;
using Filters = AutoFilterDataSource::Filters;

// --- Module ----------------------------------------------------------------------------------

std::shared_ptr<AutoFilterViewController> AutoFilterRouter::createModule(
    std::optional<std::string> title, const FilterSelectionModel& model,
    std::weak_ptr<SelectionModuleDelegate> delegate) {
    // The presenter takes the screen and the delegate weakly while the screen is given the
    // presenter, so the two form no ownership cycle. The caller has to keep the returned screen,
    // and a delegate gone by the time of Apply simply gets no call.
    auto screen = UIViewController::make<AutoFilterViewController>();
    auto interactor = std::make_shared<AutoFilterIntractor>(model);
    auto dataSource = std::make_shared<AutoFilterDataSource>(std::move(title), model);
    screen->setPresenter(
        std::make_shared<AutoFilterPresenter>(screen, interactor, dataSource, std::move(delegate)));
    return screen;
}

// --- Interactor --------------------------------------------------------------------------------

std::optional<Promises::Promise<Filters>> AutoFilterIntractor::getFilterValues(
    std::size_t section, int from, const std::optional<std::string>& optionDigest) const {
    // The section number is used directly as an index into the base report's filters to find the
    // link name, so sections and filters must be in the same order. A missing report or an index
    // past the end gives no promise at all, which callers handle apart from a request that fails.
    if (!m_report || !m_report->baseReport || section >= m_report->baseReport->filters.size())
        return std::nullopt;
    RR::AutofilterAPIService service(m_report->component);
    return service.getSpecificFieldFilters(m_report->baseReport->filters[section].linkName, from,
                                           optionDigest, false);
}

std::optional<Promises::Promise<Filters>> AutoFilterIntractor::getAllOptions() const {
    if (!m_report) return std::nullopt;
    RR::AutofilterAPIService service(m_report->component);
    return service.getSpecificFieldFilters(std::string(), std::nullopt, std::nullopt, true);
}

// --- Presenter ----------------------------------------------------------------------------------

AutoFilterPresenter::AutoFilterPresenter(std::weak_ptr<AutoFilterViewController> view,
                                         std::shared_ptr<AutoFilterIntractor> interactor,
                                         std::shared_ptr<AutoFilterDataSource> dataSource,
                                         std::weak_ptr<SelectionModuleDelegate> delegate)
    : m_view(std::move(view)),
      m_interactor(std::move(interactor)),
      m_dataSource(std::move(dataSource)),
      m_delegate(std::move(delegate)),
      m_isAutoFilterSeparationSupported(RR::ReportVersionManager::supportAutoFilterSeperation()) {}

void AutoFilterPresenter::showData() {
    auto view = m_view.lock();
    if (!view) return;
    view->showDataSource(m_dataSource);
    enableApplyButtonOrNot();
}

void AutoFilterPresenter::viewDidLoad() {
    auto view = m_view.lock();
    if (!m_isAutoFilterSeparationSupported) {
        setupInitialOption();
        showData();
        if (view) view->navigationItem().setTitle(m_dataSource->title());
        return;
    }
    if (view) view->showContentLoader();
    auto options = m_interactor->getAllOptions();
    // Without a report the loader stays; a failed request too (Cancel leaves).
    if (!options) return;
    std::weak_ptr<AutoFilterPresenter> weak = weak_from_this();
    options->done(Dispatch::DispatchQueue::main(), [weak](const Filters& filters) {
        auto self = weak.lock();
        if (!self) return;
        // The new options must be in the data source before setupInitialOption, which reads them
        // back from there to match them with the applied filters.
        self->m_dataSource->replaceOptions(filters);
        self->m_dataSource->updateWithAllOptions(filters);
        self->setupInitialOption();
        // With one filter there is nothing to choose between, so its section starts open. The
        // screen's own rule for a lone section does not run in this mode.
        if (self->m_dataSource->dataSourceModel.size() == 1)
            self->m_dataSource->dataSourceModel[0].isInCollapsedState = false;
        auto screen = self->m_view.lock();
        if (screen) screen->hideContentLoader();
        // Needed besides the call inside setupInitialOption, which returns early and shows nothing
        // when no filter was applied.
        self->showData();
        if (screen) screen->navigationItem().setTitle(self->m_dataSource->title());
    });
}

// Carries filters applied earlier over to the options on offer. Each option is matched with an
// applied filter by link name: without a match it goes in as it is, with one its values are
// combined with the applied ones through appliedFirst. With no applied filters or no options the
// model is left alone.
void AutoFilterPresenter::setupInitialOption() {
    const auto applied = m_dataSource->appliedFilters();
    const auto* options = m_dataSource->options();
    if (!applied || !options) return;
    for (std::size_t i = 0; i < options->size(); ++i) {
        const auto& option = (*options)[i];
        auto at = std::find_if(applied->begin(), applied->end(),
                               [&](const RR::Reports::Filter& f) { return f.linkName == option.linkName; });
        if (at == applied->end()) {
            updateModel(i, {option});
            continue;
        }
        auto merged = *at;
        merged.values = appliedFirst(at->values, option.values);
        auto& chosen = m_dataSource->model().selectedIndexPaths();
        for (std::size_t j = 0; j < option.values.size(); ++j) {
            const bool isApplied =
                std::any_of(at->values.begin(), at->values.end(),
                            [&](const RR::Reports::FilterValue& v) { return v.key == option.values[j].key; });
            if (!isApplied) continue;
            // The path is the value's place in the option's own order, row j of section i. With
            // values A, B, C in section 2 and B applied, row 1 of section 2 is taken out of the
            // selected paths before the combined list goes in.
            auto path = std::find(chosen.begin(), chosen.end(), Foundation::IndexPath(long(j), long(i)));
            if (path != chosen.end()) chosen.erase(path);
        }
        updateModel(i, {merged});
    }
    showData();
}

void AutoFilterPresenter::updateModel(std::size_t section, const Filters& filters) {
    if (filters.empty()) return;
    m_dataSource->updateFilterModelinSection(section,
                                             m_dataSource->returnModifiedFilterSelectionModel(filters));
    // A filter that does not say whether it is saturated counts as saturated, so willDisplayCell
    // asks for no more pages of it.
    if (section < m_dataSource->dataSourceModel.size())
        m_dataSource->dataSourceModel[section].issaturated = filters[0].isSaturated.value_or(true);
}

// Shuts a section whose values could not be loaded. Its index goes on the disabled list, which
// dims the header and leaves it without a tap; toggling the collapsed state then closes a section
// that was open. wholeSection picks between a reload made at once and one put off to a later turn
// of the main queue.
void AutoFilterPresenter::failedFetch(std::size_t section, bool wholeSection) {
    auto view = m_view.lock();
    if (view) view->indexOfdisabledSections().push_back(section);
    m_dataSource->changeCollapsedState(section);
    if (!view) return;
    if (wholeSection) {
        view->reloadUiForSection(section, m_dataSource);
    } else {
        view->reloadTableInSection(section, m_dataSource);
    }
}

// Opens or closes a section, filling it first if that has not been done. The toggle at the end
// does not wait for a request: a lookup section opens at once with what it holds and is reloaded
// when the answer comes, while a failure toggles it back through failedFetch. Once
// shouldBeginInitalFetch is false, a tap only toggles.
void AutoFilterPresenter::fetchFilterValuesForOption(std::size_t section) {
    if (section >= m_dataSource->dataSourceModel.size()) return;
    const auto record = m_dataSource->dataSourceModel[section];
    if (record.shouldBeginInitalFetch) {
        if (record.isLookUpField && !m_isAutoFilterSeparationSupported) {
            if (auto promise = m_interactor->getFilterValues(section, 1, std::nullopt)) {
                std::weak_ptr<AutoFilterPresenter> weak = weak_from_this();
                promise->tap(Dispatch::DispatchQueue::main(),
                             [weak, section](const Promises::Promise<Filters>::Result& result) {
                                 auto self = weak.lock();
                                 if (!self) return;
                                 if (!result || result->empty()) return self->failedFetch(section, true);
                                 self->updateModel(section, *result);
                                 auto& done = self->m_dataSource->dataSourceModel[section];
                                 done.shouldBeginInitalFetch = false;
                                 done.issaturated = result->front().isSaturated.value_or(true);
                                 if (auto view = self->m_view.lock())
                                     view->reloadUiForSection(section, self->m_dataSource);
                             });
            }
        } else {
            // No request is made here: the section's own filter is taken from the model, reshaped,
            // wrapped with the applied filters and the report, and put back.
            auto own = m_dataSource->returnModifiedFilterforNormalfields(
                section, {m_dataSource->model().filters[section]});
            FilterSelectionModel wrapper(std::move(own), m_dataSource->appliedFilters(),
                                         m_dataSource->report());
            m_dataSource->dataSourceModel[section].shouldBeginInitalFetch = false;
            m_dataSource->updateFilterModelinSection(section, wrapper);
        }
    }
    m_dataSource->changeCollapsedState(section);
    if (auto view = m_view.lock()) view->reloadUiForSection(section, m_dataSource);
}

// Loads the next page of one section. The start is one past the number of elements held, so 20
// held means asking from 21, and the digest stored from the previous answer goes along. A section
// listed in m_pagesInFlight is left alone, because its last row can come into view several times
// before the answer arrives and would ask for the same page again.
void AutoFilterPresenter::fetchAndUpdateFliterValues(std::size_t section) {
    if (section >= m_dataSource->dataSourceModel.size()) return;
    if (std::find(m_pagesInFlight.begin(), m_pagesInFlight.end(), section) != m_pagesInFlight.end()) return;
    const int held = int(m_dataSource->model().groups[section].elements.size());
    auto promise =
        m_interactor->getFilterValues(section, held + 1, m_dataSource->dataSourceModel[section].optionDigest);
    if (!promise) return;
    m_pagesInFlight.push_back(section);
    std::weak_ptr<AutoFilterPresenter> weak = weak_from_this();
    promise->tap(
        Dispatch::DispatchQueue::main(), [weak, section](const Promises::Promise<Filters>::Result& result) {
            auto self = weak.lock();
            if (!self) return;
            if (!result || result->empty()) {
                // Taken off the list on failure as well, or the section would count as loading for
                // good.
                self->pageArrived(section);
                return self->failedFetch(section, false);
            }
            const auto saturated = result->front().isSaturated.value_or(true);
            const auto digest = result->front().optionDigest;
            self->m_dataSource->returnModifiedFilterinLoadMoreCase(
                *result, [weak, section, saturated, digest](Filters cleaned) {
                    auto owner = weak.lock();
                    if (!owner) return;
                    FilterSelectionModel wrapper(std::move(cleaned), owner->m_dataSource->appliedFilters(),
                                                 owner->m_dataSource->report());
                    // The new elements go in before the section is freed for another page: the
                    // next start is counted from the elements held, so the other order could ask
                    // for this page again.
                    owner->m_dataSource->updateloadMoreFilterModelinSection(section, wrapper);
                    owner->pageArrived(section);
                    auto& record = owner->m_dataSource->dataSourceModel[section];
                    record.issaturated = saturated;
                    record.optionDigest = digest;
                    if (auto view = owner->m_view.lock())
                        view->reloadTableInSection(section, owner->m_dataSource);
                });
        });
}

void AutoFilterPresenter::pageArrived(std::size_t section) {
    m_pagesInFlight.erase(std::remove(m_pagesInFlight.begin(), m_pagesInFlight.end(), section),
                          m_pagesInFlight.end());
}

// Apply is enabled as long as one value in any section is selected; unticking the last one
// disables it. The model's groups are read, not the cell models, so callers must have updated the
// model first.
void AutoFilterPresenter::enableApplyButtonOrNot() {
    auto view = m_view.lock();
    if (!view) return;
    const auto& groups = m_dataSource->model().groups;
    const bool any = std::any_of(groups.begin(), groups.end(), [](const auto& group) {
        return std::any_of(group.elements.begin(), group.elements.end(),
                           [](const auto& e) { return e.selected(); });
    });
    view->applyButton()->setEnabled(any);
}

void AutoFilterPresenter::applyButtonPressed() {
    auto view = m_view.lock();
    if (!view) return;
    // The screen lets go of its presenter as it goes; the pending answer keeps it until it has run.
    view->dismiss(true, [self = shared_from_this()] {
        if (auto delegate = self->m_delegate.lock())
            delegate->didApply(self->m_dataSource->model(), std::any{});
    });
}

// --- Screen ------------------------------------------------------------------------------------

AutoFilterViewController::AutoFilterViewController() : ParentTableViewController(UITableViewStyle::grouped) {}
AutoFilterViewController::~AutoFilterViewController() = default;

// Made on first use rather than in the constructor, because its target is a shared pointer to the
// screen, which cannot be had while the screen is still being built. It stays disabled until
// enableApplyButtonOrNot finds a selection.
const std::shared_ptr<UIBarButtonItem>& AutoFilterViewController::applyButton() {
    if (!m_applyButton) {
        m_applyButton =
            UIBarButtonItem::withTitle(KQLocalizedString("ui.label.apply"), UIBarButtonItemStyle::done);
        m_applyButton->setTarget(std::static_pointer_cast<AutoFilterViewController>(sharedController()),
                                 &AutoFilterViewController::applyButtonPressed);
        m_applyButton->setEnabled(false);
    }
    return m_applyButton;
}

void AutoFilterViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    auto self = std::static_pointer_cast<AutoFilterViewController>(sharedController());
    const auto& table = tableView();
    table->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
    table->registerCell<PlainTableViewCell>("SelectionCell");
    table->setShowsVerticalScrollIndicator(false);
    auto cancel =
        UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain);
    cancel->setTarget(self, &AutoFilterViewController::dismissView);
    navigationItem().setLeftBarButtonItem(cancel);
    navigationItem().setRightBarButtonItem(applyButton());
    // The table and the bar buttons are set up first because the presenter may show its data
    // before this call returns. In that case it has also filled m_dataSource, which the check
    // below depends on.
    if (m_presenter) m_presenter->viewDidLoad();
    // A lone option opens by itself.
    if (m_presenter && m_dataSource && m_dataSource->dataSourceModel.size() == 1 &&
        !m_presenter->isAutoFilterSeparationSupported())
        m_presenter->fetchFilterValuesForOption(0);
}

void AutoFilterViewController::showDataSource(std::shared_ptr<AutoFilterDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    tableView()->reloadData();
}

void AutoFilterViewController::reloadUiForSection(std::size_t section,
                                                  std::shared_ptr<AutoFilterDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    tableView()->reloadSections(Foundation::IndexSet(long(section)), UITableViewRowAnimation::none);
    if (m_presenter) m_presenter->enableApplyButtonOrNot();
}

void AutoFilterViewController::reloadTableInSection(std::size_t section,
                                                    std::shared_ptr<AutoFilterDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    std::weak_ptr<AutoFilterViewController> weak =
        std::static_pointer_cast<AutoFilterViewController>(sharedController());
    // The data source is swapped at once but the reload waits for a later turn of the main queue,
    // outside the call that asked for it. The screen may be gone by then, hence the weak
    // reference.
    Dispatch::DispatchQueue::main().async([weak, section] {
        auto self = weak.lock();
        if (!self) return;
        if (self->m_dataSource)
            self->tableView()->reloadSections(Foundation::IndexSet(long(section)),
                                              UITableViewRowAnimation::none);
        if (self->m_presenter) self->m_presenter->enableApplyButtonOrNot();
    });
}

void AutoFilterViewController::didTapOptionHeader(std::size_t section) {
    // A disabled section gets no tap recogniser when its header is built, but a header built
    // before the failure can stay on screen until the reload; this check stops its taps.
    if (std::find(m_indexOfdisabledSections.begin(), m_indexOfdisabledSections.end(), section) !=
        m_indexOfdisabledSections.end())
        return;
    if (m_presenter) m_presenter->fetchFilterValuesForOption(section);
}

void AutoFilterViewController::dismissView() {
    dismiss(true, nullptr);
}

void AutoFilterViewController::applyButtonPressed() {
    if (m_presenter) m_presenter->applyButtonPressed();
}

long AutoFilterViewController::numberOfSections(UITableView&) {
    return m_dataSource ? long(m_dataSource->dataSourceModel.size()) : 0;
}

long AutoFilterViewController::numberOfRows(UITableView&, long section) {
    if (!m_dataSource || section < 0 || std::size_t(section) >= m_dataSource->dataSourceModel.size())
        return 0;
    const auto& record = m_dataSource->dataSourceModel[std::size_t(section)];
    // A collapsed section keeps its header and reports no rows, so opening and closing is only a
    // change of this count followed by a reload.
    return record.isInCollapsedState ? 0 : long(record.sectionModel.cellModels.size());
}

std::shared_ptr<UITableViewCell> AutoFilterViewController::cellForRow(
    UITableView& tableView, const Foundation::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<PlainTableViewCell>(
        tableView.dequeueReusableCell("SelectionCell", indexPath));
    const auto& value = m_dataSource->dataSourceModel.at(std::size_t(indexPath.section))
                            .sectionModel.cellModels.at(std::size_t(indexPath.row));
    cell->textLabel()->setText(value.title);
    cell->detailTextLabel()->setText(std::nullopt);
    // A check box: ticked, or an empty circle.
    cell->imageView()->setImage(templateImage(value.selected ? SharedAssets::icInlineChoiceTick
                                                             : SharedAssets::icInlineChoiceCircle));
    cell->setAccessoryType(value.selected ? UITableViewCellAccessoryType::checkmark
                                          : UITableViewCellAccessoryType::none);
    return cell;
}

std::shared_ptr<UIView> AutoFilterViewController::viewForHeader(UITableView&, long section) {
    if (!m_dataSource || section < 0 || std::size_t(section) >= m_dataSource->dataSourceModel.size())
        return nullptr;
    const auto& record = m_dataSource->dataSourceModel[std::size_t(section)];
    // Frames are given for a width of 320 and stretched from there: the title takes up the extra
    // width, while badge and arrow keep their distance from the right edge. At 768 points the
    // title is 678 wide, the badge starts at 698 and the arrow at 733.
    auto header = UIView::make(CGRect{0, 0, 320, 58});
    auto title = UIView::make<UILabel>(CGRect{15, 0, 230, 58});
    title->setText(record.sectionModel.title.value_or(""));
    title->setFont(UIFont::systemFont(17, UIFontWeight::semibold));
    title->setAutoresizingMask(UIViewAutoresizing::flexibleWidth);
    header->addSubview(title);
    // The number of chosen values, then the arrow.
    const auto chosen =
        std::count_if(record.sectionModel.cellModels.begin(), record.sectionModel.cellModels.end(),
                      [](const AutoFilterDataSource::CellModel& c) { return c.selected; });
    auto badge = UIView::make<UILabel>(CGRect{250, 18, 22, 22});
    badge->setText(std::to_string(chosen));
    badge->setTextAlignment(NSTextAlignment::center);
    badge->setHidden(chosen == 0);
    badge->setAutoresizingMask(UIViewAutoresizing::flexibleLeftMargin);
    header->addSubview(badge);
    auto arrow = UIView::make<UILabel>(CGRect{285, 18, 20, 22});
    arrow->setText(record.isInCollapsedState ? "▾" : "▴");
    arrow->setAutoresizingMask(UIViewAutoresizing::flexibleLeftMargin);
    header->addSubview(arrow);
    const bool disabled = std::find(m_indexOfdisabledSections.begin(), m_indexOfdisabledSections.end(),
                                    std::size_t(section)) != m_indexOfdisabledSections.end();
    if (disabled) {
        header->setAlpha(0.4);
    } else {
        // The screen owns the recogniser through its table and this header, so the way back has to
        // be weak.
        std::weak_ptr<AutoFilterViewController> weak =
            std::static_pointer_cast<AutoFilterViewController>(sharedController());
        header->addGestureRecognizer(
            std::make_shared<UITapGestureRecognizer>([weak, section](UIGestureRecognizer&) {
                if (auto self = weak.lock()) self->didTapOptionHeader(std::size_t(section));
            }));
    }
    return header;
}

CGFloat AutoFilterViewController::heightForHeader(UITableView&, long) {
    return 58;
}

void AutoFilterViewController::didSelectRow(UITableView& tableView, const Foundation::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, false);
    if (!m_dataSource) return;
    const auto section = std::size_t(indexPath.section);
    auto& record = m_dataSource->dataSourceModel.at(section);
    auto& value = record.sectionModel.cellModels.at(std::size_t(indexPath.row));
    // The choice is kept twice: in the cell model, which draws the tick and the badge, and in the
    // selection model, which Apply hands over. Both must change together, or the screen would show
    // one choice and the delegate receive another.
    value.selected = !value.selected;
    if (value.selected) {
        m_dataSource->model().selectElement(indexPath);
    } else {
        m_dataSource->model().deselectElement(indexPath);
    }
    // The whole section is reloaded, not just the row, so that the count in its header is rebuilt
    // as well.
    tableView.reloadSections(Foundation::IndexSet(indexPath.section), UITableViewRowAnimation::none);
    if (m_presenter) m_presenter->enableApplyButtonOrNot();
}

void AutoFilterViewController::willDisplayCell(UITableView&, UITableViewCell&,
                                               const Foundation::IndexPath& indexPath) {
    if (!m_dataSource) return;
    const auto& record = m_dataSource->dataSourceModel.at(std::size_t(indexPath.section));
    // Only the last row of an unsaturated section asks for more: with 20 rows that is row 19, as
    // 19 + 1 is 20.
    if (record.issaturated || std::size_t(indexPath.row) + 1 != record.sectionModel.cellModels.size()) return;
    if (m_presenter) m_presenter->fetchAndUpdateFliterValues(std::size_t(indexPath.section));
}

}  // namespace plexora
