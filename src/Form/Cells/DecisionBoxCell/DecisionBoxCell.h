#pragma once
// The cells of a decision box: the field's description beside a switch, in
// the classic layout (the shared title band beside the switch) and the
// modern one (its own title, description line and tool-tip button). A
// toggle clears the shown error first, then reports the new state; storing
// it is the form's work, so a cell never flips its own value. On a phone a
// toggle also pops the field's tool tip up from the switch.

#include "Form/Cells/FieldCell.h"
#include "UIKit/Forward.h"

namespace plexora {

class DecisionBoxViewModel;

// What the two styles share: the switch, the description and error labels,
// the loader, and how each of them shows the field.
class DecisionBoxCellBase : public FieldCell {
public:
    ~DecisionBoxCellBase() override;

    const DecisionBoxViewModel* decisionBoxViewModel() const;
    const std::shared_ptr<UIKit::UISwitch>& switchView() const { return m_switchView; }
    const std::shared_ptr<UIKit::UILabel>& infoLabel() const { return m_infoLabel; }
    const std::shared_ptr<UIKit::UILabel>& decisionErrorLabel() const { return m_errorLabel; }

    void reload() override;
    using DefaultProtocol::reload;
    void updateAccessoryColor() override;
    void enable() override;
    void disable() override;
    void switchAction();

    std::vector<std::string> debugAttributes() const override;

protected:
    DecisionBoxCellBase(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);

    std::shared_ptr<UIKit::UISwitch> m_switchView;
    std::shared_ptr<UIKit::UILabel> m_infoLabel;
    std::shared_ptr<UIKit::UILabel> m_errorLabel;
};

class DecisionBoxCell : public DecisionBoxCellBase {
public:
    DecisionBoxCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~DecisionBoxCell() override;

    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_contentView; }
    void updateAccessory() override;
    void updateSemanticContent() override;
    std::string className() const override { return "DecisionBoxCell"; }

private:
    std::shared_ptr<UIKit::UIView> m_contentView;
};

// The regular-width style: no shared title band; the title (markup from the
// server rendered offline), the description line under it and the tool-tip
// button are the cell's own, and so is the disabled look.
class DecisionBoxModernCell : public DecisionBoxCellBase {
public:
    DecisionBoxModernCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~DecisionBoxModernCell() override;

    std::shared_ptr<UIKit::UIView> inputContentView() override { return contentView().sharedView(); }
    void updateAccessory() override;
    void updateSemanticContent() override;
    void reloadDefaultLayout(const FieldViewModel& viewModel, DisableMode disableMode,
                             RIRavaRodidirov::FormLayoutType layoutType, FormViewMode viewMode,
                             MaskType maskType) override;
    void updateDescription(const FieldViewModel& viewModel, FormViewMode viewMode,
                           RIRavaRodidirov::FormLayoutType layoutType) override;
    std::string className() const override { return "DecisionBoxModernCell"; }

private:
    std::shared_ptr<UIKit::NSLayoutConstraint> m_infoShowConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_infoHideConstraint;
};

void installDecisionBoxCell();

}  // namespace plexora
