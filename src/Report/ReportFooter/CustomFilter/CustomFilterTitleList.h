#pragma once
// The drop-down of a report screen's title: the report itself, then each of
// its custom filters, the one in force ticked (the report while none is).
// Choosing a filter applies it, the first row removes the one applied; while
// the list is open the screen's bar items are disabled. Each screen owns one,
// which makes the screen's drop-down on first use and answers it.

#include "Shell/NavigationTitleView/DropDownController.h"
#include "Shell/NavigationTitleView/DropDownTitleView.h"

#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/ReportQuery.h"

#include <functional>
#include <memory>
#include <vector>

namespace plexora {

class CustomFilterPresenterProtocol;

class CustomFilterTitleList final : public DropDownDataSource,
                                    public DropDownDelegate,
                                    public std::enable_shared_from_this<CustomFilterTitleList> {
public:
    // The report whose custom filters the title offers, or none.
    using ReportSource = std::function<const RIRavaRodidirov::Reports::ChildReport*()>;
    // Who hears of a choice, or none.
    using PresenterSource = std::function<CustomFilterPresenterProtocol*()>;

    // The screen owns the list.
    CustomFilterTitleList(DropDownTitleDelegate& screen, ReportSource report, PresenterSource presenter);
    ~CustomFilterTitleList() override;

    const std::shared_ptr<DropDownController>& dropDownController();

    long numberOfElements(DropDownView& view) override;
    // A row outside the list (one drawn before a refresh that dropped a filter) is blank.
    DropDownElement element(DropDownView& view, long index) override;
    void didSelectIndex(DropDownView& view, long index) override;
    void dropDownViewWillAppear(DropDownView& view) override;
    void dropDownViewWillDisappear(DropDownView& view) override;

private:
    // The report's filters while it has any.
    static const std::vector<RIRavaRodidirov::Reports::CustomFilter>* filters(
        const RIRavaRodidirov::Reports::ChildReport* report);

    DropDownTitleDelegate& m_screen;
    ReportSource m_report;
    PresenterSource m_presenter;
    std::shared_ptr<DropDownController> m_dropDownController;
};

}  // namespace plexora
