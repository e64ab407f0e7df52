#pragma once
// One page of the record detail screen: the record's summary (the
// data-block summary table, or the custom summary document) above a footer
// with up to three of the record's actions (the rest under "more"), or only
// its comments button when it has one online.

#include "Report/ReportAction.h"

#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class DatablockSummaryViewController;
class DetailViewPresenterProtocol;
class DetailViewSummaryControllerDelegate;

class DetailViewSummaryController final : public UIKit::UIViewController {
public:
    // pageLabel: "3 of 300", or none when no page number shows; summary: the
    // screen that shows the record.
    DetailViewSummaryController(RIRavaRodidirov::Reports::Record record, std::optional<std::string> pageLabel,
                                std::weak_ptr<DetailViewPresenterProtocol> presenter,
                                std::shared_ptr<UIKit::UIViewController> summary);
    ~DetailViewSummaryController() override;

    const RIRavaRodidirov::Reports::Record& record() const { return m_record; }
    const std::optional<std::string>& pageLabel() const { return m_pageLabel; }
    void setPageLabel(std::optional<std::string> pageLabel) { m_pageLabel = std::move(pageLabel); }
    const std::vector<ReportAction>& footerButtons() const { return m_footerActions; }
    // Online, a record with a comments button shows only that in its footer.
    void setDelegate(std::weak_ptr<DetailViewSummaryControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    const std::shared_ptr<UIKit::UIViewController>& summaryScreen() const { return m_summaryScreen; }
    // The data-block summary, when the page shows one.
    std::shared_ptr<DatablockSummaryViewController> datablockScreen() const;
    std::string className() const override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void footerButtonTapped(std::size_t index, const std::shared_ptr<UIKit::UIView>& sender);
    // The footer as things stand: the comments button, or the actions.
    void setupFooter();

    RIRavaRodidirov::Reports::Record m_record;
    std::optional<std::string> m_pageLabel;
    std::weak_ptr<DetailViewPresenterProtocol> m_presenter;
    std::weak_ptr<DetailViewSummaryControllerDelegate> m_delegate;
    std::vector<ReportAction> m_footerActions;
    std::vector<std::shared_ptr<UIKit::UIButton>> m_footer;
    std::shared_ptr<UIKit::UIViewController> m_summaryScreen;
};

}  // namespace plexora
