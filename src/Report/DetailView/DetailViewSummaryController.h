#pragma once
// One page of the record detail screen: the record's values by column (the
// data-block summary), its position out of the total when the screen shows
// page numbers, and a footer with up to three of the record's actions (the
// rest under "more").

#include "Report/ReportAction.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

#include "UIKit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {
class UIButton;
class UILabel;
class UIScrollView;
}  // namespace UIKit

namespace plexora {

class DetailViewPresenterProtocol;
class DetailViewSummaryControllerDelegate;

class DetailViewSummaryController final : public UIKit::UIViewController {
public:
    // pageLabel: "3 of 300", or none when no page number shows.
    DetailViewSummaryController(RIRavaRodidirov::Reports::Record record,
                                std::vector<RIRavaRodidirov::Column> columns,
                                std::optional<std::string> pageLabel,
                                std::weak_ptr<DetailViewPresenterProtocol> presenter);
    ~DetailViewSummaryController() override;

    const RIRavaRodidirov::Reports::Record& record() const { return m_record; }
    const std::optional<std::string>& pageLabel() const { return m_pageLabel; }
    void setPageLabel(std::optional<std::string> pageLabel);
    const std::vector<ReportAction>& footerButtons() const { return m_footerActions; }
    // Online, a record with a comments button shows only that in its footer.
    void setDelegate(std::weak_ptr<DetailViewSummaryControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    std::string className() const override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void footerButtonTapped(std::size_t index, const std::shared_ptr<UIKit::UIView>& sender);
    // The footer as things stand: the comments button, or the actions.
    void setupFooter();

    RIRavaRodidirov::Reports::Record m_record;
    std::vector<RIRavaRodidirov::Column> m_columns;
    std::optional<std::string> m_pageLabel;
    std::weak_ptr<DetailViewPresenterProtocol> m_presenter;
    std::weak_ptr<DetailViewSummaryControllerDelegate> m_delegate;
    std::vector<ReportAction> m_footerActions;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    std::shared_ptr<UIKit::UILabel> m_pageLabelView;
    std::vector<std::pair<std::shared_ptr<UIKit::UILabel>, std::shared_ptr<UIKit::UILabel>>> m_rows;
    std::vector<std::shared_ptr<UIKit::UIButton>> m_footer;
};

}  // namespace plexora
