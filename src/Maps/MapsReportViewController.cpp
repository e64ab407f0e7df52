#include "Maps/MapsReportViewController.h"

#include "Dispatcher/ModuleProtocols.h"

#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

MapsReportViewController::MapsReportViewController()
    : m_footerLabel(UIView::make<UILabel>()), m_messageLabel(UIView::make<UILabel>()) {
    // Made at once: the presenter may write the footer before the view loads.
    m_messageLabel->setNumberOfLines(0);
    m_messageLabel->setTextAlignment(NSTextAlignment::center);
    m_messageLabel->setHidden(true);
    m_footerLabel->setTextAlignment(NSTextAlignment::center);
}

MapsReportViewController::~MapsReportViewController() = default;

void MapsReportViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    const CGRect bounds = view()->bounds();
    m_messageLabel->setFrame({16, 0, bounds.width() - 32, bounds.height() - 44});
    m_footerLabel->setFrame({0, bounds.height() - 44, bounds.width(), 44});
    view()->addSubview(m_messageLabel);
    view()->addSubview(m_footerLabel);
}

void MapsReportViewController::setFooterText(const std::string& text) {
    m_footerLabel->setText(text);
}

void MapsReportViewController::showMessage(const std::optional<std::string>& text) {
    m_messageLabel->setText(text);
    m_messageLabel->setHidden(!text);
}

void MapsReportViewController::loadMap(const MapsDatasource& dataSource) {
    m_dataSource = dataSource;
    showMessage(std::nullopt);
}

void MapsReportViewController::reloadMap(const MapsDatasource& dataSource, const ReportServiceOperations&) {
    m_dataSource = dataSource;
    showMessage(std::nullopt);
}

void MapsReportViewController::showFooterLoader() {
    m_footerLoading = true;
    setFooterText("");
}

void MapsReportViewController::hideFooterLoader(const std::string& footerTitle) {
    m_footerLoading = false;
    setFooterText(footerTitle);
}

void MapsReportViewController::updateFooterTitleAsSearch(const std::string& title) {
    setFooterText(title);
}

void MapsReportViewController::dismissMapView() {
    dismiss(true);
}

void MapsReportViewController::prepareMapViewToShowError() {
    m_footerLoading = false;
}

void MapsReportViewController::handle(const Base::Error& error) {
    showMessage(error ? error->localizedDescription() : std::string());
}

void MapsReportViewController::completeLoading(const std::optional<std::string>&, LoaderCompletionType,
                                               std::function<void()> completion) {
    if (completion) completion();
}

}  // namespace plexora
