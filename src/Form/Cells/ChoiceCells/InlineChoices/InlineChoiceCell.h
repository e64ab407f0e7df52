#pragma once
// The radio and check-box cells whose few choices are listed inside the
// cell, one to three to a row, each a tappable row view; under them the
// text field of the radio field's "other" choice. One class driven by a
// kind: the radio cell keeps one selection and takes the "other" text, the
// check-box cell keeps a list and never shows that field (no "other" is
// offered for several choices). Rows are rebuilt only when their shape
// changes; otherwise the row views are refreshed in place.

#include "Form/Cells/ChoiceCells/InlineChoices/InlineChoiceView.h"
#include "Form/Cells/FieldCell.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class ChoiceViewModelProtocol;

struct InlineChoiceKind {
    const char* className;
    bool multiple;  // takes a CheckMultiSelectViewModel, else a RadioDropDownViewModel

    static const InlineChoiceKind radio, checkBox;
};

struct InlineChoiceHelper {
    // The label shown instead of the rows when there is nothing to list.
    static std::shared_ptr<UIKit::UILabel> noChoiceLabel();
};

class InlineChoiceCell : public FieldCell {
public:
    using Constraint = std::shared_ptr<UIKit::NSLayoutConstraint>;

    InlineChoiceCell(const InlineChoiceKind& kind, UIKit::UITableViewCellStyle style,
                     const std::string& reuseIdentifier);
    ~InlineChoiceCell() override;

    const InlineChoiceKind& kind() const { return m_kind; }

    // --- Views --------------------------------------------------------------------------------
    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_choiceContentView; }
    const std::shared_ptr<UIKit::UIStackView>& choiceStackView() const { return m_choiceStackView; }
    const std::shared_ptr<OtherChoiceView>& otherChoiceView() const { return m_otherChoiceView; }
    const std::shared_ptr<UIKit::UILabel>& noChoiceLabel() const { return m_noChoiceLabel; }
    const Constraint& otherChoiceShowConstraint() const { return m_otherChoiceShowConstraint; }
    // The row views on screen, row by row.
    std::vector<std::vector<InlineChoiceView*>> choiceViews() const;
    ChoiceModelRows existingChoiceModelsStack() const;
    InlineChoiceView::AccessoryIconType iconType() const;

    // --- Cell base -------------------------------------------------------------------------------
    void reload() override;
    using DefaultProtocol::reload;
    void reloadValues();
    void updateAccessory() override;
    // The busy state shows per choice, never field-wide.
    void showLoader() override {}
    void hideLoader() override {}
    void updateSemanticContent() override;
    void enable() override;
    void disable() override;
    void showOtherChoice();
    void hideOtherChoice();

    // --- Row views -------------------------------------------------------------------------------
    void selected(const ChoiceModel& choiceModel);
    void deSelected(const ChoiceModel& choiceModel);

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

private:
    class Relay;

    void configureChoiceContentView();
    void configureChoiceStackView(const ChoiceModelRows& rows);
    void removeStacks();
    // The rows for the current column count, cached in the cell's view model.
    ChoiceModelRows choiceModelsStack();
    const ChoiceViewModelProtocol* choiceViewModel() const;
    // Edits the cell's copy of its choice view model; false without one.
    bool editChoiceViewModel(const std::function<void(ChoiceViewModelProtocol&)>& edit);
    ChoiceModelRows rowsOf(const ChoiceViewModelProtocol& choice) const;
    // The "other" text shown under the choices: a radio field's typed
    // answer; a check box's ticked answers that are none of its choices.
    std::optional<std::string> shownOtherAnswer(const ChoiceViewModelProtocol& choice) const;
    bool showsSeparator(std::size_t row, std::size_t rows) const;
    // Opens or closes the "other" field without animating the cell's
    // content while the table measures the row again.
    void resizeAround(const std::function<void()>& change);

    const InlineChoiceKind& m_kind;
    std::shared_ptr<Relay> m_relay;
    std::shared_ptr<UIKit::UIView> m_choiceContentView;
    std::shared_ptr<UIKit::UIStackView> m_choiceStackView;
    std::shared_ptr<OtherChoiceView> m_otherChoiceView;
    std::shared_ptr<UIKit::UILabel> m_noChoiceLabel;
    Constraint m_otherChoiceShowConstraint;
    Constraint m_otherChoiceHideConstraint;
    Constraint m_otherChoiceBottomConstraint;
};

// Installs the two classes under their names for the form's tables.
void installInlineChoiceCells();

}  // namespace plexora
