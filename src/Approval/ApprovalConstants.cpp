#include "Approval/ApprovalConstants.h"

#include "Utilities/Translator.h"

#include "UIKit/UIView.h"

namespace plexora {

const std::string& ApprovalConstants::allForms() {
    static const std::string text = KQLocalizedString("approval.message.allforms");
    return text;
}

const std::shared_ptr<UIKit::UIView>& ApprovalConstants::defaultFooterView() {
    static const auto view = UIKit::UIView::make<UIKit::UIView>(UIKit::CGRect{});
    return view;
}

}  // namespace plexora
