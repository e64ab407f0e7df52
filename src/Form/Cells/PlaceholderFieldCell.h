#pragma once
// The stand-in of a field cell class not built yet: the common frame of the
// cell base (title with its mandatory mark, help text, error line) with the
// field's value as text in the input region, and the name of the class it
// stands for, which a screen dump shows.

#include "Form/Cells/FieldCell.h"
#include "UIKit/Forward.h"

#include <memory>
#include <string>

namespace plexora {

class PlaceholderFieldCell : public FieldCell {
public:
    PlaceholderFieldCell(std::string cellClassName, UIKit::UITableViewCellStyle style,
                         const std::string& reuseIdentifier);
    ~PlaceholderFieldCell() override;

    const std::string& cellClassName() const { return m_cellClassName; }
    const std::shared_ptr<UIKit::UILabel>& valueLabel() const { return m_valueLabel; }

    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_content; }
    void updateAccessory() override;
    void updateAccessoryColor() override {}
    void showLoader() override {}
    void hideLoader() override {}
    void reload() override;
    void updateSemanticContent() override {}
    void enable() override {}
    void disable() override {}
    using DefaultProtocol::reload;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

private:
    std::string m_cellClassName;
    std::shared_ptr<UIKit::UIView> m_content;
    std::shared_ptr<UIKit::UILabel> m_valueLabel;
    std::shared_ptr<UIKit::UILabel> m_errorText;
};

// The text a person reads as a field's value, whatever its kind.
std::string shownValue(const FieldViewModel& viewModel);

}  // namespace plexora
