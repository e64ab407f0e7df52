#include "Report/QuickView/ReportScreenParts.h"

#include "Report/QuickView/Layout/ReportLayoutProtocols.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Foundation/StringFormat.h"
#include "UIKit/CALayer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIViewController.h"

namespace plexora::ReportScreenParts {

using namespace UIKit;

const Foundation::Notification::Name& imageLoadedNotification() {
    static const Foundation::Notification::Name name("PlexoraImageLoaded");
    return name;
}
using Foundation::IndexPath;

std::shared_ptr<UILabel> makeSelectAllToastLabel(int limit) {
    auto label = UIView::make<UILabel>();
    label->setText(Foundation::Strings::format(KQLocalizedString("report.selectall.maxlimit"),
                                               {Foundation::FormatArg(limit)}));
    label->setFont(FontManager::shared().customFont(14, UIFontWeight::regular));
    label->setTextColor(UIColor::white());
    label->setTextAlignment(NSTextAlignment::center);
    label->setBackgroundColor(UIColor::hex("#404040", UIColor(0.25, 0.25, 0.25)));
    label->layer().setCornerRadius(10);
    label->setClipsToBounds(true);
    label->setHidden(true);
    return label;
}

std::vector<IndexPath> selectAllRows(const QuickViewDataSource& dataSource,
                                     ChildReportViewControllerProtocol* child, int limit) {
    std::vector<IndexPath> selected;
    const long sections = dataSource.isGrouped() ? long(dataSource.groups().size()) : 1;
    for (long section = 0; section < sections && int(selected.size()) < limit; ++section) {
        const long rows = dataSource.numberOfRows(section);
        for (long row = 0; row < rows && int(selected.size()) < limit; ++row) {
            if (child) child->select(IndexPath::forRow(row, section), false);
            selected.push_back(IndexPath::forRow(row, section));
        }
    }
    return selected;
}

void detachChild(ChildReportViewControllerProtocol* child) {
    auto* controller = dynamic_cast<UIViewController*>(child);
    if (!controller || !controller->parent()) return;
    controller->willMove(nullptr);
    controller->view()->removeFromSuperview();
    controller->removeFromParent();
}

bool attachChild(UIViewController& host, ChildReportViewControllerProtocol& child,
                 std::weak_ptr<BaseReportViewControllerProtocol> baseReportView) {
    auto* controller = dynamic_cast<UIViewController*>(&child);
    if (!controller || controller->parent()) return false;
    child.setBaseReportView(std::move(baseReportView));
    host.addChild(std::static_pointer_cast<UIViewController>(controller->weakController().lock()));
    host.view()->addSubview(controller->view());
    controller->didMove(&host);
    return true;
}

}  // namespace plexora::ReportScreenParts
