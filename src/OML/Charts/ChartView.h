#pragma once
// A chart drawn by the chart template in a web view, shared by the page
// element and the full-screen screen. In a page (showsDetailView) the chart
// takes no touches and a tap asks the delegate to open it full screen.

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace WebKit {
class WKWebView;
}

namespace plexora {

class ChartViewDelegate;

class ChartView : public UIKit::UIView {
public:
    // In a page the chart is this tall, whatever its content.
    static constexpr UIKit::CGFloat chartHeight = 300.02;

    ChartView(std::string dataString, bool showsDetailView, std::weak_ptr<ChartViewDelegate> chartDelegate);
    ~ChartView() override;

    const std::string& dataString() const { return m_dataString; }
    bool showsDetailView() const { return m_showsDetailView; }
    // Draws another chart in the same web view; touches stay as they were.
    virtual void reload(std::string dataString, bool showsDetailView,
                        std::weak_ptr<ChartViewDelegate> chartDelegate);
    virtual void showDetailView();
    virtual void showLoader();
    virtual void hideLoader();

    const std::shared_ptr<WebKit::WKWebView>& webView();
    // Shown instead of the chart when its data cannot be drawn; hidden otherwise.
    UIKit::UILabel& messageLabel() const { return *m_messageLabel; }
    UIKit::UIActivityIndicatorView& activityIndicator() const { return *m_activityIndicator; }
    // Made on first use; a chart in a page has it.
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& tapGesture();

    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;

protected:
    virtual void configure();

private:
    void configureLoader();
    void configureMessage();
    void loadChart();

    std::weak_ptr<ChartViewDelegate> m_chartDelegate;
    bool m_showsDetailView;
    std::string m_dataString;
    std::shared_ptr<WebKit::WKWebView> m_webView;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<UIKit::UILabel> m_messageLabel;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_activityIndicatorHeightConstraint;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tapGesture;
    bool m_configured = false;
};

}  // namespace plexora
