#include "Comments/CommentRouter.h"

#include "Comments/CommentViewController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

CommentCountsUpdateDelegate::~CommentCountsUpdateDelegate() = default;

ReportComponent ReportComponent::of(const RR::ComponentProtocol& component) {
    ReportComponent report;
    report.workSpaceName = component.workSpaceName();
    report.appDisplayname = component.appDisplayname();
    report.displayName = component.displayName();
    report.type = component.type();
    report.appLinkName = component.appLinkName();
    report.linkName = component.linkName();
    report.environmentInfo = component.environmentInfo();
    return report;
}

std::shared_ptr<CommentViewController> CommentRouter::createModule(
    const ReportComponent& report, const std::string& recordID, bool isReadOnly, bool renderIpadUI,
    const std::optional<std::string>& commentIdFromNotification) {
    return UIKit::UIViewController::make<CommentViewController>(report, recordID, isReadOnly, renderIpadUI,
                                                                commentIdFromNotification);
}

}  // namespace plexora
