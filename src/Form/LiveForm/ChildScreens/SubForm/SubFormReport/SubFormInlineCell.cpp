#include "Form/LiveForm/ChildScreens/SubForm/SubFormReport/SubFormInlineCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormRouter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormChildScreens.h"

#include "UIKit/NSLayoutConstraint.h"

#include <cmath>

namespace plexora {

SubFormInlineCell::SubFormInlineCell(UIKit::UITableViewCellStyle style, const std::string& identifier)
    : UIKit::UITableViewCell(style, identifier) {
    setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    auto module = SubFormRouter::createModule(std::nullopt, std::nullopt, {.isInline = true}, {});
    m_controller = module.screen;
    m_callBack = module.callBack;
    const auto& editor = m_controller->view();
    editor->setTranslatesAutoresizingMaskIntoConstraints(false);
    contentView().addSubview(editor);
    activateConstraints({edgesEqual(*editor, contentView())});
}

SubFormInlineCell::~SubFormInlineCell() {
    if (m_controller) m_controller->removeFromParent();
}

std::string SubFormInlineCell::className() const {
    return "SubFormInlineCell";
}

void SubFormInlineCell::reload(const SubFormViewModel& subForm, RIRavaRodidirov::FormLayoutType layoutType,
                               const SubFormRecordViewModel& record,
                               std::weak_ptr<SubFormDelegate> delegate) {
    auto editor = m_callBack.lock();
    if (!editor) return;
    auto owner = delegate.lock();
    editor->setDelegate(delegate);
    if (auto host = owner ? owner->parentViewController() : nullptr; host && m_controller->parent() != host)
        host->addChild(m_controller);
    editor->reload(subForm, layoutType, record);
}

UIKit::CGFloat SubFormInlineCell::editorHeight() const {
    const auto& table = m_controller->tableView();
    table->layoutIfNeeded();
    const auto insets = table->contentInset();
    return table->contentSize().height + std::abs(insets.top) + std::abs(insets.bottom);
}

}  // namespace plexora
