/*
 * Turns the current report into drop-down rows and turns a tapped row back into a call on the
 * presenter. Report and presenter are asked for afresh on each call, so the rows follow whatever
 * report the screen has at that moment. Row 0 stands for the report and row n for filter n - 1, a
 * mapping that counting, drawing and choosing all have to share.
 */
#include "Report/ReportFooter/CustomFilter/CustomFilterTitleList.h"

#include "Report/DetailView/SummaryLayouts/DatablockSummaryDataSource.h"
#include "Report/ReportFooter/CustomFilter/CustomFilterPresenter.h"

#include <cstddef>
#include <optional>
#include <utility>

namespace plexora {

namespace RR = RIRavaRodidirov;

CustomFilterTitleList::CustomFilterTitleList(DropDownTitleDelegate& screen, ReportSource report,
                                             PresenterSource presenter)
    : m_screen(screen), m_report(std::move(report)), m_presenter(std::move(presenter)) {}

CustomFilterTitleList::~CustomFilterTitleList() = default;

const std::shared_ptr<DropDownController>& CustomFilterTitleList::dropDownController() {
    if (!m_dropDownController) {
        m_dropDownController = UIKit::UIViewController::make<DropDownController>();
        // Weak pointers, because the list owns the controller and strong ones would form a cycle.
        // They need the list to be held by a shared_ptr already, which is not yet so in its
        // constructor.
        m_dropDownController->setDataSource(weak_from_this());
        m_dropDownController->setDelegate(weak_from_this());
    }
    return m_dropDownController;
}

const std::vector<RR::Reports::CustomFilter>* CustomFilterTitleList::filters(
    const RR::Reports::ChildReport* report) {
    // Missing and empty lists both become null, so callers need a single test. The pointer leads
    // into the report and lasts no longer than its list.
    if (!report || !report->meta.customFilters || report->meta.customFilters->empty()) return nullptr;
    return &*report->meta.customFilters;
}

long CustomFilterTitleList::numberOfElements(DropDownView&) {
    const auto* offered = filters(m_report());
    // Three filters give four rows, the extra one being the report; without filters there are no
    // rows at all.
    return offered ? long(offered->size()) + 1 : 0;
}

DropDownElement CustomFilterTitleList::element(DropDownView&, long index) {
    const auto* report = m_report();
    const auto* offered = filters(report);
    if (!offered || index < 0 || index > long(offered->size()))
        return DropDownElement(newUUIDString(), "", std::nullopt, false);
    const auto& items = report->queryItems;
    const auto* applied = items && items->selectedCustomFilter ? &*items->selectedCustomFilter : nullptr;
    if (index == 0) return DropDownElement(newUUIDString(), report->meta.displayName, std::nullopt, !applied);
    const auto& filter = (*offered)[std::size_t(index - 1)];
    // Ticked by comparing the whole filter, not just its identifier. If the applied filter equals
    // none of those offered, no row is ticked, row 0 included.
    return DropDownElement(filter.identifier, filter.name, std::nullopt, applied && *applied == filter);
}

void CustomFilterTitleList::didSelectIndex(DropDownView&, long index) {
    const auto* offered = filters(m_report());
    auto* presenter = m_presenter();
    if (!offered || !presenter || index < 0 || index > long(offered->size())) return;
    if (index == 0) {
        presenter->didRemoveCustomFilter();
        return;
    }
    // Copied: the reload the choice starts replaces the report.
    const auto filter = (*offered)[std::size_t(index - 1)];
    presenter->didApply(filter);
}

void CustomFilterTitleList::dropDownViewWillAppear(DropDownView&) {
    m_screen.setBarItemsEnabled(false);
}

void CustomFilterTitleList::dropDownViewWillDisappear(DropDownView&) {
    m_screen.setBarItemsEnabled(true);
}

}  // namespace plexora
