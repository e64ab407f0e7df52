#pragma once
// A record detail page that shows the record's custom summary: the document
// the server renders from the report's print template, downloaded through
// the report's cache, purified and shown in the document's web view, under
// an optional page caption. An indicator turns until the document has
// loaded; a document that cannot be had or shown stops it and says why.

#include "Report/CustomSummary.h"

#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "Base/Error.h"

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CustomSummaryDataSource;
class DetailViewDataSource;
class DetailViewPresenterProtocol;
class HtmlSanitizer;

class CustomSummaryViewController final : public UIKit::UIViewController, public CustomSummaryDelegate {
public:
    static constexpr UIKit::CGFloat pageLabelHeight = 40;

    CustomSummaryViewController(std::shared_ptr<CustomSummaryDataSource> dataSource, bool showPageNumber);
    ~CustomSummaryViewController() override;

    // The page for a record of the detail screen, or none when its report
    // shows data blocks instead of a custom summary.
    static std::shared_ptr<CustomSummaryViewController> forRecord(
        const DetailViewDataSource& detail, const RIRavaRodidirov::Reports::Record& record,
        const std::shared_ptr<DetailViewPresenterProtocol>& presenter, bool showPageNumber);

    const std::optional<RIRavaRodidirov::Reports::Record>& record() const;
    const std::shared_ptr<CustomSummaryDataSource>& dataSource() const { return m_dataSource; }
    CustomSummary& customSummary() { return *m_customSummary; }
    UIKit::UILabel& pageLabel() { return *m_pageLabel; }
    UIKit::UIActivityIndicatorView& activityIndicator() { return *m_activityIndicator; }
    // Why no document shows, once the download or the purifying failed.
    const std::shared_ptr<UIKit::UILabel>& failureLabel() const { return m_failureLabel; }

    std::string className() const override;
    void viewDidLoad() override;
    void didFinishLoading() override;
    void openLink(const std::string& url) override;

private:
    void setupViews();
    void showDocument(const Foundation::Data& document);
    void showFailure(const Base::Error& error);
    void addSummaryView();
    void setupSummaryViewConstraints(UIKit::UIView& summaryView);

    bool m_showPageNumber;
    std::shared_ptr<CustomSummaryDataSource> m_dataSource;
    std::shared_ptr<UIKit::UILabel> m_pageLabel;
    std::shared_ptr<CustomSummary> m_customSummary;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<HtmlSanitizer> m_sanitizer;
    std::shared_ptr<UIKit::UILabel> m_failureLabel;
};

}  // namespace plexora
