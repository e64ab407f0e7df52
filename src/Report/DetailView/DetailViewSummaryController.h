#pragma once
// One page of the record detail screen: the record's values by column (the
// data-block summary), its position out of the total when the screen shows
// page numbers, and a footer with up to three of the record's actions (the
// rest under "more"). Values act as a person expects: links in text (web,
// e-mail, telephone, addresses, linked and CRM records) through the row's
// URL handler, files and images preview from their local copy.

#include "Report/DetailView/DetailViewCellURLHandler.h"
#include "Report/ReportAction.h"
#include "Report/ValueViews/AsyncFileView.h"
#include "Report/ValueViews/AsyncImageView.h"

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
namespace Foundation {
class Data;
}

namespace plexora {

class DetailViewPresenterProtocol;
class DetailViewSummaryControllerDelegate;

class DetailViewSummaryController final : public UIKit::UIViewController,
                                          public DetailViewCellDelegate,
                                          public AsyncFileViewDelegate,
                                          public AsyncImageViewDelegate {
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
    // A summary screen of its own (the custom summary) in place of the
    // values; set before the view loads.
    void setSummaryScreen(std::shared_ptr<UIKit::UIViewController> screen) {
        m_summaryScreen = std::move(screen);
    }
    const std::shared_ptr<UIKit::UIViewController>& summaryScreen() const { return m_summaryScreen; }
    std::string className() const override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // --- DetailViewCellDelegate ---------------------------------------------------------------
    void previewFileInFilePath(const std::string& localPath, const RIRavaRodidirov::Column& column,
                               const std::optional<RIRavaRodidirov::Reports::Record>& record) override;
    void decryptValue(const RIRavaRodidirov::Column& column) override;
    void showSummaryForCrmWithURL(const Foundation::URL& url) override;
    void openLinkedRecord(const std::string& recordID, const RIRavaRodidirov::Column& column) override;
    void showAlert(const std::optional<std::string>& title, const std::optional<std::string>& message,
                   std::vector<std::shared_ptr<UIKit::UIAlertAction>> actions,
                   UIKit::UIAlertControllerStyle preferredStyle, UIKit::CGRect sourceRect,
                   UIKit::UIView& sourceView) override;

    // --- Value views --------------------------------------------------------------------------
    void asyncFileViewDidStartLoad(AsyncFileView&) override {}
    void asyncFileViewDidFinishLoad(AsyncFileView&) override {}
    void asyncFileViewDidFailLoad(AsyncFileView&, const Base::Error&) override {}
    void asyncFileViewShowPreview(AsyncFileView& view, const Foundation::Data& data) override;
    void asyncImageViewDidStartLoad(AsyncImageView&) override {}
    // The row takes the image's own aspect ratio once it is there.
    void asyncImageViewDidFinishLoad(AsyncImageView&) override { view()->setNeedsLayout(); }
    void asyncImageViewDidFailLoad(AsyncImageView&, const Base::Error&) override { view()->setNeedsLayout(); }
    void asyncImageViewShowPreview(AsyncImageView& view, const Foundation::Data& data) override;

private:
    struct Row {
        std::shared_ptr<UIKit::UILabel> name;
        // A text view, or the file or image view of a file value.
        std::shared_ptr<UIKit::UIView> value;
        std::shared_ptr<DetailViewCellURLHandler> links;
    };
    std::shared_ptr<UIKit::UIView> makeValueView(const RIRavaRodidirov::Reports::RecordValue& value,
                                                 Row& row);
    // The tapped file value's local copy goes to the preview.
    void previewFileValue(const std::optional<RIRavaRodidirov::Reports::FileValue>& file);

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
    std::vector<Row> m_rows;
    std::vector<std::shared_ptr<UIKit::UIButton>> m_footer;
    std::shared_ptr<UIKit::UIViewController> m_summaryScreen;
};

}  // namespace plexora
