#pragma once
// The rows edited elsewhere or not at all: a formula's computed value, an
// assistant's value ("-NA-" once computed to nothing), a sub-form's count of
// rows, a CRM lookup's chosen record and an AR field without a model (each
// with a prompt while empty; a tap opens the rows, the record picker or the
// AR model library). One class driven by a table of kinds; none of them is
// edited in place. What sits at the row's trailing end differs by kind: a
// loader before the tool-tip button, the tool-tip button alone, the button
// before a disclosure arrow, or the button before an arrow that a loader
// takes the place of while the field loads.

#include "Form/Cells/FieldCell.h"

#include "UIKit/Forward.h"
#include "UIKit/UIColor.h"

namespace plexora {

struct ValueCellKind {
    enum class Trailing {
        loaderThenToolTip,         // the value, a loader while busy, the tool-tip button
        toolTip,                   // the value, the tool-tip button
        toolTipThenArrow,          // the value, the tool-tip button, the arrow
        toolTipThenArrowOrLoader,  // as above, a loader in the arrow's place while busy
    };

    const char* className;
    // The text shown for the view model, or none.
    std::optional<std::string> (*text)(const FieldViewModel& viewModel);
    // A prompt while there is no text, or none.
    const char* promptKey;
    bool opensOnTap;
    Trailing trailing;
    // An icon before the value, tinted by whether a value is chosen; none
    // without a name.
    const char* iconName;
    // The error, and on compact forms the description, under the value.
    bool showsMessageLine;

    bool hasLoader() const { return trailing == Trailing::loaderThenToolTip || hasArrowOrLoader(); }
    bool hasArrow() const { return trailing == Trailing::toolTipThenArrow || hasArrowOrLoader(); }
    bool hasArrowOrLoader() const { return trailing == Trailing::toolTipThenArrowOrLoader; }

    static const ValueCellKind formula, assistant, subForm, crm, arPlaceholder;
};

class ValueCell : public FieldCell {
public:
    using Constraint = std::shared_ptr<UIKit::NSLayoutConstraint>;

    ValueCell(const ValueCellKind& kind, UIKit::UITableViewCellStyle style,
              const std::string& reuseIdentifier);
    ~ValueCell() override;

    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_valueContentView; }
    const std::shared_ptr<UIKit::UILabel>& valueLabel() const { return m_valueLabel; }
    const std::shared_ptr<UIKit::UILabel>& promptLabel() const { return m_promptLabel; }
    // Empty for a kind without one.
    const std::shared_ptr<UIKit::UIImageView>& arrowImageView() const { return m_arrowImageView; }
    const std::shared_ptr<UIKit::UIImageView>& iconImageView() const { return m_iconImageView; }
    const std::shared_ptr<UIKit::UILabel>& messageLabel() const { return m_errorLabel; }

    void reload() override;
    using DefaultProtocol::reload;
    void updateAccessory() override;
    void updateAccessoryColor() override;
    void showLoader() override;
    void hideLoader() override;
    void updateSemanticContent() override;
    void enable() override;
    void disable() override;
    // The read-only values answer no tap, not even on a disabled field.
    void focus() override;

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return m_kind.className; }

protected:
    void focusEnabled() override;

private:
    void configureValueContentView();
    void updateIconColor();
    // The assistant computed to nothing: "-NA-" in the placeholder colour.
    bool showsNotApplicable() const;

    const ValueCellKind& m_kind;
    std::shared_ptr<UIKit::UIView> m_valueContentView;
    std::shared_ptr<UIKit::UILabel> m_valueLabel;
    std::shared_ptr<UIKit::UILabel> m_promptLabel;
    std::shared_ptr<UIKit::UILabel> m_errorLabel;
    std::shared_ptr<UIKit::UIImageView> m_arrowImageView;
    std::shared_ptr<UIKit::UIImageView> m_iconImageView;
};

// The assistant's value as shown: "-NA-" when computed to nothing.
std::optional<std::string> assistantValueText(const FieldViewModel& viewModel);

void installValueCells();

}  // namespace plexora
