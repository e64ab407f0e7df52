#include "Report/DetailView/DetailViewSummaryController.h"

#include "Report/DetailView/DetailViewProtocols.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScrollView.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

namespace {

constexpr CGFloat kSummaryMargin = 16;
constexpr CGFloat kSummaryFooterHeight = 52;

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
    m_pageLabelView = std::make_shared<UILabel>();
    m_pageLabelView->setFont(UIFont::systemFont(13, UIFontWeight::semibold));
    m_pageLabelView->setTextColor(UIColor::secondaryLabel());
    m_pageLabelView->setAccessibilityIdentifier("Detail Page Number");
    m_scrollView->addSubview(m_pageLabelView);
    setPageLabel(m_pageLabel);
    for (const auto& column : m_columns) {
        const auto* value = m_record.recordValue(column.linkName);
        auto name = std::make_shared<UILabel>();
        name->setText(column.displayName);
        name->setFont(UIFont::systemFont(12));
        name->setTextColor(UIColor::secondaryLabel());
        auto text = std::make_shared<UILabel>();
        text->setText(value
                          ? value->value.string(value->column, RR::ReportViewType::listing, m_record.recordID)
                          : std::string());
        text->setFont(UIFont::systemFont(16));
        text->setNumberOfLines(0);
        m_scrollView->addSubview(name);
        m_scrollView->addSubview(text);
        m_rows.emplace_back(std::move(name), std::move(text));
    }
    setupFooter();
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
    const CGFloat width = bounds.size.width - 2 * kSummaryMargin;
    CGFloat y = kSummaryMargin;
    if (m_pageLabel) {
        m_pageLabelView->setFrame({kSummaryMargin, y, width, 18});
        y += 26;
    }
    for (const auto& [name, text] : m_rows) {
        name->setFrame({kSummaryMargin, y, width, 16});
        y += 18;
        const auto fitted = text->sizeThatFits({width, 1000});
        text->setFrame({kSummaryMargin, y, width, std::max<CGFloat>(20, fitted.height)});
        y += std::max<CGFloat>(20, fitted.height) + 12;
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
