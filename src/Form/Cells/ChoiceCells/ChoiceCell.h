#pragma once
// The four choice cells that show a field's chosen values on one line and
// open a picker when touched (drop-down, radio, multi-select, check box):
// one class driven by a table of kinds. The cell never edits the value: a
// touch goes to its delegate, and the picked values come back as a new view
// model. The trailing end shows an arrow, or a spinning loader in its place
// while the field loads; an error or information line opens under the value.

#include "Form/Cells/FieldCell.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ChoiceViewModelProtocol;

// What sets one choice cell class apart from the others.
struct ChoiceCellKind {
    const char* className;
    const char* placeHolderKey;
    bool multiple;  // takes a CheckMultiSelectViewModel, else a RadioDropDownViewModel

    static const ChoiceCellKind dropDown, radio, multiSelect, checkBox;
};

// Factories and the row estimate the choice cells share.
struct ChoiceHelper {
    static std::shared_ptr<UIKit::UILabel> choiceLabel();
    static std::shared_ptr<UIKit::UILabel> choicePlaceHolderLabel(const std::optional<std::string>& text);
    static std::shared_ptr<UIKit::UIImageView> arrowImageView();
    // 40 with an error or a description shown beneath the field, else 30.
    static double estimatedHeight(const FieldViewModelProtocol& viewModel);
};

class ChoiceCell : public FieldCell {
public:
    using Constraint = std::shared_ptr<UIKit::NSLayoutConstraint>;

    ChoiceCell(const ChoiceCellKind& kind, UIKit::UITableViewCellStyle style,
               const std::string& reuseIdentifier);
    ~ChoiceCell() override;

    const ChoiceCellKind& kind() const { return m_kind; }

    // --- Views ----------------------------------------------------------------------
    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_choiceContentView; }
    const std::shared_ptr<UIKit::UIView>& choiceContentView() const { return m_choiceContentView; }
    const std::shared_ptr<UIKit::UILabel>& choiceLabel() const { return m_choiceLabel; }
    const std::shared_ptr<UIKit::UILabel>& choicePlaceHolderLabel() const { return m_placeHolderLabel; }
    const std::shared_ptr<UIKit::UIImageView>& arrowImageView() const { return m_arrowImageView; }

    // The field's choice view model when it is of the kind's type.
    const ChoiceViewModelProtocol* choiceViewModel() const;
    std::optional<std::string> placeHolderText() const;

    // --- Cell base ------------------------------------------------------------------------
    void reload() override;
    using DefaultProtocol::reload;
    void updateSemanticContent() override;
    void enable() override;
    void disable() override;

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

protected:
    void focusEnabled() override;

private:
    void configureChoiceContentView();

    const ChoiceCellKind& m_kind;
    std::shared_ptr<UIKit::UIView> m_choiceContentView;
    std::shared_ptr<UIKit::UILabel> m_choiceLabel;
    std::shared_ptr<UIKit::UILabel> m_placeHolderLabel;
    std::shared_ptr<UIKit::UIImageView> m_arrowImageView;
};

// Installs the four classes under their names for the form's tables.
void installChoiceCells();

}  // namespace plexora
