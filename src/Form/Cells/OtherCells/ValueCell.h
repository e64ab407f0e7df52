#pragma once
// The rows edited elsewhere or not at all: a formula's computed value, an
// assistant's value ("-NA-" once computed to nothing), a sub-form's count of
// rows, a CRM lookup's chosen record and an AR field without a model (each
// with a prompt while empty; a tap opens the rows, the record picker or the
// AR model library). One class driven by a table of
// kinds; none of them is edited in place.

#include "Form/Cells/FieldCell.h"

namespace UIKit {
class UILabel;
}

namespace plexora {

struct ValueCellKind {
    const char* className;
    // The text shown for the view model, or none.
    std::optional<std::string> (*text)(const FieldViewModel& viewModel);
    // A prompt while there is no text, or none.
    const char* promptKey;
    bool hasLoader;
    bool opensOnTap;

    static const ValueCellKind formula, assistant, subForm, crm, arPlaceholder;
};

class ValueCell : public FieldCell {
public:
    ValueCell(const ValueCellKind& kind, UIKit::UITableViewCellStyle style,
              const std::string& reuseIdentifier);
    ~ValueCell() override;

    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_valueContentView; }
    const std::shared_ptr<UIKit::UILabel>& valueLabel() const { return m_valueLabel; }
    const std::shared_ptr<UIKit::UILabel>& promptLabel() const { return m_promptLabel; }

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

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return m_kind.className; }

protected:
    void focusEnabled() override;

private:
    const ValueCellKind& m_kind;
    std::shared_ptr<UIKit::UIView> m_valueContentView;
    std::shared_ptr<UIKit::UILabel> m_valueLabel;
    std::shared_ptr<UIKit::UILabel> m_promptLabel;
    std::shared_ptr<UIKit::UILabel> m_errorLabel;
};

// The assistant's value as shown: "-NA-" when computed to nothing.
std::optional<std::string> assistantValueText(const FieldViewModel& viewModel);

void installValueCells();

}  // namespace plexora
