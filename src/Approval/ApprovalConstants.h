#pragma once
// Texts and views every approval screen shares, each made once.

#include "UIKit/Forward.h"

#include <memory>
#include <string>

namespace plexora {

class ApprovalConstants {
public:
    ApprovalConstants() = delete;
    // "approval.message.allforms" in the language active at its first use.
    static const std::string& allForms();
    // The empty zero-size footer of the approval list.
    static const std::shared_ptr<UIKit::UIView>& defaultFooterView();
};

}  // namespace plexora
