#pragma once
// The classic cell of a decision box: the field's description beside a
// switch. A toggle clears the shown error first, then reports the new state;
// storing it is the form's work, so the cell never flips its own value.

#include "Form/Cells/FieldCell.h"

namespace UIKit {
class UILabel;
class UISwitch;
}  // namespace UIKit

namespace plexora {

class DecisionBoxViewModel;

class DecisionBoxCell : public FieldCell {
public:
    DecisionBoxCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~DecisionBoxCell() override;

    const DecisionBoxViewModel* decisionBoxViewModel() const;
    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_contentView; }
    const std::shared_ptr<UIKit::UISwitch>& switchView() const { return m_switchView; }
    const std::shared_ptr<UIKit::UILabel>& infoLabel() const { return m_infoLabel; }
    const std::shared_ptr<UIKit::UILabel>& decisionErrorLabel() const { return m_errorLabel; }

    void reload() override;
    using DefaultProtocol::reload;
    void updateAccessory() override;
    void updateAccessoryColor() override;
    void showLoader() override;
    void hideLoader() override;
    void updateSemanticContent() override;
    void enable() override;
    void disable() override;
    void highLight(bool) override {}
    void switchAction();

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "DecisionBoxCell"; }

private:
    std::shared_ptr<UIKit::UIView> m_contentView;
    std::shared_ptr<UIKit::UISwitch> m_switchView;
    std::shared_ptr<UIKit::UILabel> m_infoLabel;
    std::shared_ptr<UIKit::UILabel> m_errorLabel;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_errorShowConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_errorHideConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_loaderShowConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_loaderHideConstraint;
};

void installDecisionBoxCell();

}  // namespace plexora
