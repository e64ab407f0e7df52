#include "Utilities/PlatformVersion.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/UIActivityIndicatorView.h"

#include <cstdlib>

namespace plexora {

bool isSystemVersionAtLeast(int major) {
    const std::string& version = UIKit::PlatformSettings::current().systemVersion;
    return std::atoi(version.c_str()) >= major;
}

std::shared_ptr<UIKit::UIActivityIndicatorView> versionedActivityIndicator() {
    auto indicator = UIKit::UIView::make<UIKit::UIActivityIndicatorView>(
        isSystemVersionAtLeast(13) ? UIKit::UIActivityIndicatorViewStyle::medium
                                   : UIKit::UIActivityIndicatorViewStyle::gray);
    indicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    return indicator;
}

}  // namespace plexora
