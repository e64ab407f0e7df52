#include "OML/Charts/ChartView.h"

#include "Extensions/UIView+Layout.h"
#include "OML/Charts/ChartsHandler.h"
#include "OML/PageDelegate.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "WebKit/WKWebView.h"

namespace plexora {

ChartView::ChartView(std::string dataString, bool showsDetailView,
                     std::weak_ptr<ChartViewDelegate> chartDelegate)
    : m_chartDelegate(std::move(chartDelegate)),
      m_showsDetailView(showsDetailView),
      m_dataString(std::move(dataString)),
      m_activityIndicator(
          UIKit::UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::gray)),
      m_messageLabel(UIKit::UIView::make<UIKit::UILabel>()) {
    m_activityIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_activityIndicator->setHidesWhenStopped(true);
    // Drawn in a page of its own: no text of it reaches a screen reader.
    setAccessibilityLabel(KQLocalizedString("ui.label.chart"));
    configureLoader();
    configure();
}

ChartView::~ChartView() = default;

void ChartView::configureLoader() {
    const auto& indicator = m_activityIndicator;
    addSubview(indicator);
    m_activityIndicatorHeightConstraint = indicator->heightAnchor().constraintGreaterThanOrEqualToConstant(0);
    activateConstraints({
        {m_activityIndicatorHeightConstraint},
        centersEqual(*indicator, *this),
        {indicator->topAnchor().constraintGreaterThanOrEqualTo(topAnchor()),
         indicator->leadingAnchor().constraintGreaterThanOrEqualTo(leadingAnchor()),
         indicator->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor()),
         indicator->trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor())},
    });
}

const std::shared_ptr<WebKit::WKWebView>& ChartView::webView() {
    if (!m_webView) {
        m_webView = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{}, WebKit::WKWebViewConfiguration());
        m_webView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_webView->setBackgroundColor(UIKit::UIColor::white());
        // In a page a tap opens the chart; full screen it takes every touch.
        m_webView->setUserInteractionEnabled(!m_showsDetailView);
    }
    return m_webView;
}

const std::shared_ptr<UIKit::UITapGestureRecognizer>& ChartView::tapGesture() {
    if (!m_tapGesture) {
        // The view owns the recogniser, so it fires only while the view lives.
        m_tapGesture = std::make_shared<UIKit::UITapGestureRecognizer>(
            [this](UIKit::UIGestureRecognizer&) { showDetailView(); });
    }
    return m_tapGesture;
}

void ChartView::configure() {
    const auto& web = webView();
    web->setHidden(false);
    m_activityIndicator->stopAnimating();
    if (m_showsDetailView) addGestureRecognizer(tapGesture());
    addSubview(web);
    activateConstraints({edgesEqual(*web, *this)});
    // In a page the chart has its fixed height; full screen it fills the
    // screen (a fixed height there would fight the screen's edges).
    if (m_showsDetailView) web->heightAnchor().constraintEqualToConstant(chartHeight)->setActive(true);
    configureMessage();
    m_configured = true;
    loadChart();
}

void ChartView::configureMessage() {
    const auto& label = m_messageLabel;
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setNumberOfLines(0);
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    label->setTextColor(UIKit::UIColor::secondaryLabel());
    label->setHidden(true);
    addSubview(label);
    activateConstraints({
        {label->centerYAnchor().constraintEqualTo(centerYAnchor())},
        horizontalEdgesEqual(*label, *this, 16),
    });
}

void ChartView::loadChart() {
    // Data the chart cannot draw is said in words, over an empty chart.
    const auto refusal = ChartsHandler::refusal(m_dataString);
    m_messageLabel->setText(refusal);
    m_messageLabel->setHidden(!refusal);
    webView()->loadHTMLString(ChartsHandler(m_dataString).parse(), std::nullopt);
}

void ChartView::reload(std::string dataString, bool showsDetailView,
                       std::weak_ptr<ChartViewDelegate> chartDelegate) {
    m_chartDelegate = std::move(chartDelegate);
    m_dataString = std::move(dataString);
    m_showsDetailView = showsDetailView;
    webView()->setHidden(false);
    m_activityIndicator->stopAnimating();
    loadChart();
}

void ChartView::showLoader() {
    webView()->setHidden(true);
    m_activityIndicator->startAnimating();
}

void ChartView::hideLoader() {
    webView()->setHidden(false);
    m_activityIndicator->stopAnimating();
}

// A change of appearance or size class draws the chart again.
void ChartView::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    if (m_configured) loadChart();
    UIView::traitCollectionDidChange(previous);
}

void ChartView::showDetailView() {
    if (auto delegate = m_chartDelegate.lock()) delegate->showChartDetail(m_dataString);
}

}  // namespace plexora
