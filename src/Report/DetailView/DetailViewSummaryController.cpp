#include "Report/DetailView/DetailViewSummaryController.h"

#include "Report/DetailView/DetailViewProtocols.h"

#include "Report/ReportUtilities.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/Cacher.h"

#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITextView.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

namespace {

constexpr CGFloat kSummaryMargin = 16;
constexpr CGFloat kSummaryFooterHeight = 52;
constexpr CGFloat kSummaryFileHeight = 56;

// An image row is 80 points until its image is there, then as tall as the
// image at the row's width (a fifth of the width when none came).
CGFloat valueHeight(UIView& view, CGFloat width) {
    if (auto* image = dynamic_cast<AsyncImageView*>(&view)) {
        if (image->downloading()) return 80;
        const auto& shown = image->image();
        if (!shown || shown->size().width <= 0) return width * 0.2;
        return width * shown->size().height / shown->size().width;
    }
    if (dynamic_cast<AsyncFileView*>(&view)) return kSummaryFileHeight;
    return std::max<CGFloat>(20, view.sizeThatFits({width, 1000}).height);
}

}  // namespace

DetailViewSummaryController::DetailViewSummaryController(RR::Reports::Record record,
                                                         std::vector<RR::Column> columns,
                                                         std::optional<std::string> pageLabel,
                                                         std::weak_ptr<DetailViewPresenterProtocol> presenter)
    : m_record(std::move(record)),
      m_columns(std::move(columns)),
      m_pageLabel(std::move(pageLabel)),
      m_presenter(std::move(presenter)) {}

DetailViewSummaryController::~DetailViewSummaryController() = default;

std::string DetailViewSummaryController::className() const {
    return "DetailViewSummaryController";
}

void DetailViewSummaryController::setPageLabel(std::optional<std::string> pageLabel) {
    m_pageLabel = std::move(pageLabel);
    if (!m_pageLabelView) return;
    m_pageLabelView->setText(m_pageLabel.value_or(""));
    m_pageLabelView->setHidden(!m_pageLabel);
}

void DetailViewSummaryController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::systemGroupedBackground());
    m_scrollView = std::make_shared<UIScrollView>();
    view()->addSubview(m_scrollView);
    if (m_summaryScreen) {
        addChild(m_summaryScreen);
        view()->addSubview(m_summaryScreen->view());
        setupFooter();
        return;
    }
    m_pageLabelView = std::make_shared<UILabel>();
    m_pageLabelView->setFont(UIFont::systemFont(13, UIFontWeight::semibold));
    m_pageLabelView->setTextColor(UIColor::secondaryLabel());
    m_pageLabelView->setAccessibilityIdentifier("Detail Page Number");
    m_scrollView->addSubview(m_pageLabelView);
    setPageLabel(m_pageLabel);
    for (const auto& column : m_columns) {
        const auto* value = m_record.recordValue(column.linkName);
        Row row;
        row.name = std::make_shared<UILabel>();
        row.name->setText(column.displayName);
        row.name->setFont(UIFont::systemFont(12));
        row.name->setTextColor(UIColor::secondaryLabel());
        m_scrollView->addSubview(row.name);
        if (value) {
            row.value = makeValueView(*value, row);
        } else {
            auto empty = std::make_shared<UITextView>();
            empty->setEditable(false);
            row.value = std::move(empty);
        }
        m_scrollView->addSubview(row.value);
        m_rows.push_back(std::move(row));
    }
    setupFooter();
}

std::shared_ptr<UIView> DetailViewSummaryController::makeValueView(const RR::Reports::RecordValue& value,
                                                                   Row& row) {
    std::weak_ptr<DetailViewSummaryController> self =
        std::static_pointer_cast<DetailViewSummaryController>(weakController().lock());
    if (const auto* file = value.value.get<RR::Reports::FileValue>()) {
        const bool image = file->fileType == RR::Reports::FileValue::FileType::image ||
                           RR::rawValue(value.column.type) == RR::imageColumnType;
        if (image) {
            auto view = std::make_shared<AsyncImageView>();
            // The page places its rows by frame.
            view->setTranslatesAutoresizingMaskIntoConstraints(true);
            view->setDelegate(self);
            view->setFileValue(*file, m_record.recordID, value);
            return view;
        }
        auto view = std::make_shared<AsyncFileView>();
        view->setTranslatesAutoresizingMaskIntoConstraints(true);
        view->setDelegate(self);
        view->setFileValue(*file);
        return view;
    }
    auto text = std::make_shared<UITextView>();
    text->setEditable(false);
    text->setScrollEnabled(false);
    text->setTextContainerInset({0, 0, 0, 0});
    text->textContainer().lineFragmentPadding = 0;
    text->setBackgroundColor(UIColor::clear());
    text->setFont(UIFont::systemFont(16));
    text->setDataDetectorTypes(UIDataDetectorTypes::link);
    text->setAttributedText(ReportUtilities::attributedString(value, m_record, text->font(), UIColor::label(),
                                                              false, false, NSTextAlignment::natural,
                                                              RR::ReportViewType::detail, true));
    row.links = std::make_shared<DetailViewCellURLHandler>(value, m_record, self);
    row.links->setValueView(text);
    text->setDelegate(row.links);
    return text;
}

// --- What the values open ---------------------------------------------------------------------

// The preview always opens the cached copy; the view's bytes are not used.
void DetailViewSummaryController::previewFileValue(const std::optional<RR::Reports::FileValue>& file) {
    if (!file) return;
    for (const auto& value : m_record.values) {
        if (value.value.get<RR::Reports::FileValue>() == nullptr ||
            *value.value.get<RR::Reports::FileValue>() != *file)
            continue;
        if (auto local = RR::Cacher::shared().fileUrl(file->url))
            previewFileInFilePath(*local, value.column, m_record);
        return;
    }
}

void DetailViewSummaryController::asyncFileViewShowPreview(AsyncFileView& view, const Foundation::Data&) {
    previewFileValue(view.fileValue());
}

void DetailViewSummaryController::asyncImageViewShowPreview(AsyncImageView& view, const Foundation::Data&) {
    previewFileValue(view.fileValue());
}

void DetailViewSummaryController::previewFileInFilePath(const std::string& localPath,
                                                        const RR::Column& column,
                                                        const std::optional<RR::Reports::Record>& record) {
    if (auto presenter = m_presenter.lock()) presenter->previewFile(localPath, column, record);
}

void DetailViewSummaryController::decryptValue(const RR::Column&) {
    // Encrypted values are not served by the core yet; the link stays.
}

void DetailViewSummaryController::showSummaryForCrmWithURL(const Foundation::URL& url) {
    if (auto presenter = m_presenter.lock()) presenter->showSummaryForCrmWithURL(url);
}

void DetailViewSummaryController::openLinkedRecord(const std::string& recordID, const RR::Column& column) {
    if (auto presenter = m_presenter.lock()) presenter->openLinkedRecord(recordID, column);
}

void DetailViewSummaryController::showAlert(const std::optional<std::string>& title,
                                            const std::optional<std::string>& message,
                                            std::vector<std::shared_ptr<UIAlertAction>> actions,
                                            UIAlertControllerStyle preferredStyle, CGRect sourceRect,
                                            UIView& sourceView) {
    auto alert = UIViewController::make<UIAlertController>(title, message, preferredStyle);
    for (auto& action : actions) alert->addAction(std::move(action));
    if (auto popover = alert->popoverPresentationController()) {
        popover->setSourceView(sourceView.sharedView());
        popover->setSourceRect(sourceRect);
    }
    present(alert, true);
}

void DetailViewSummaryController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    setupFooter();
}

void DetailViewSummaryController::setupFooter() {
    for (const auto& button : m_footer) button->removeFromSuperview();
    m_footer.clear();
    m_footerActions.clear();
    auto delegate = m_delegate.lock();
    if (auto comments =
            RR::isNetworkAvailable() && delegate ? delegate->commentFooterButton(m_record) : nullptr) {
        view()->addSubview(comments);
        m_footer.push_back(std::move(comments));
        view()->setNeedsLayout();
        return;
    }
    if (auto presenter = m_presenter.lock()) {
        const auto all = presenter->footerActions(m_record);
        m_footerActions = ReportActionUtility::displayableActions(all, 3, true, true);
    }
    std::weak_ptr<UIViewController> weak = weakController();
    for (std::size_t i = 0; i < m_footerActions.size(); ++i) {
        auto button = UIButton::button(UIButtonType::system);
        button->setTitle(m_footerActions[i].buttonTitle());
        button->addHandler(
            [weak, i](UIControl&) {
                auto page = std::static_pointer_cast<DetailViewSummaryController>(weak.lock());
                if (page && i < page->m_footer.size()) page->footerButtonTapped(i, page->m_footer[i]);
            },
            UIControlEvents::touchUpInside);
        view()->addSubview(button);
        m_footer.push_back(std::move(button));
    }
    view()->setNeedsLayout();
}

void DetailViewSummaryController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const auto safe = view()->safeAreaInsets();
    const CGFloat footer = m_footer.empty() ? 0 : kSummaryFooterHeight + safe.bottom;
    m_scrollView->setFrame({0, safe.top, bounds.size.width, bounds.size.height - footer - safe.top});
    if (m_summaryScreen)
        m_summaryScreen->view()->setFrame({0, 0, bounds.size.width, bounds.size.height - footer});
    const CGFloat width = bounds.size.width - 2 * kSummaryMargin;
    CGFloat y = kSummaryMargin;
    if (m_pageLabel && m_pageLabelView) {
        m_pageLabelView->setFrame({kSummaryMargin, y, width, 18});
        y += 26;
    }
    for (const auto& row : m_rows) {
        row.name->setFrame({kSummaryMargin, y, width, 16});
        y += 18;
        const CGFloat height = valueHeight(*row.value, width);
        row.value->setFrame({kSummaryMargin, y, width, height});
        y += height + 12;
    }
    m_scrollView->setContentSize({bounds.size.width, y});
    if (m_footer.empty()) return;
    const CGFloat slot = bounds.size.width / CGFloat(m_footer.size());
    for (std::size_t i = 0; i < m_footer.size(); ++i)
        m_footer[i]->setFrame({slot * CGFloat(i), bounds.size.height - footer, slot, kSummaryFooterHeight});
}

void DetailViewSummaryController::footerButtonTapped(std::size_t index,
                                                     const std::shared_ptr<UIView>& sender) {
    auto presenter = m_presenter.lock();
    if (!presenter || index >= m_footerActions.size()) return;
    presenter->didTapFooterAction(m_footerActions[index], m_record, sender);
}

}  // namespace plexora
