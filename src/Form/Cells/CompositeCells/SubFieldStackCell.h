#pragma once
// The classic cells of name, address and URL fields share this: the common
// field frame with, as its input, a stack of one box per shown sub-field, an
// optional line under the stack and the field's error under that. The cell
// is every box's delegate: it applies the field-wide rules (error clearing,
// the 255-character limit, the return key, disabled feedback) and reports
// each event to the form with both view models.

#include "Form/Cells/CompositeCells/CompositeSubFieldProtocol.h"
#include "Form/Cells/FieldCell.h"
#include "Form/Cells/TextInputProtocol.h"
#include "Form/Pickers/KeyboardAccessoryInputView.h"
#include "UIKit/Forward.h"

namespace plexora {

class SubFieldView;

class SubFieldStackCell : public FieldCell,
                          public CompositeSubFieldDelegate,
                          public KeyboardLessFirstResponderProtocol,
                          public KeyboardAccessory<SubFieldStackCell>,
                          public KeyboardAccessoryInputViewDelegate {
public:
    ~SubFieldStackCell() override;

    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_compositeContentView; }
    const std::shared_ptr<UIKit::UIStackView>& compositeStackView() const { return m_stack; }
    const std::shared_ptr<UIKit::UILabel>& compositeErrorLabel() const { return m_errorLabel; }
    // Every box, in order: the stack's own, or those of each row it holds.
    std::vector<std::shared_ptr<SubFieldView>> subFieldViews() const;

    // --- Cell base -------------------------------------------------------------------
    void reload() override;
    using DefaultProtocol::reload;
    void updateAccessory() override;
    void updateAccessoryColor() override;
    void showLoader() override;
    void hideLoader() override;
    void updateSemanticContent() override;
    void enable() override;
    void disable() override;
    void highLight(bool isHighLighted) override;
    void makeKeyboardLessFirstResponder() override;
    // The keyboard bar over the box being typed into, when the form offers
    // one for the field; its items are the field's, reported with the cell's
    // input area.
    void updateKeyboardAccessory() override;
    void accessoryInputView(KeyboardAccessoryInputView& view, const KeyboardAccessoryContent& content,
                            const KeyboardAccessoryUserInfo& userInfo) override;
    using KeyboardAccessoryProtocol::accessoryInputView;
    virtual void reloadLastSeparator();
    void hideDisabledBanner(const SubFieldViewModelProtocol& except);

    // --- Sub-field events ---------------------------------------------------------------
    bool shouldChangeText(UIKit::UIView& inputView, const std::optional<std::string>& inputViewText,
                          Foundation::NSRange range, const std::string& replacementText) override;
    bool shouldBeginEditing(const SubFieldViewModelProtocol* subField, UIKit::UIView& view) override;
    void didBeginEditing(const SubFieldViewModelProtocol* subField, UIKit::UIView& view) override;
    void didChange(const std::optional<std::string>& text, const SubFieldViewModelProtocol* subField,
                   UIKit::UIView& view, bool shouldUpdateLayout) override;
    void didEndEditing(const std::optional<std::string>& text, const SubFieldViewModelProtocol* subField,
                       UIKit::UIView& view) override;
    void didPress(const SubFieldViewModelProtocol* subField, UIKit::UIView& view) override;
    bool shouldFocus(const SubFieldViewModelProtocol* subField) override;
    void focusSubField(const SubFieldViewModelProtocol* subField, UIKit::UIView& inputView,
                       UIKit::UIView& view) override;
    FormViewMode subFieldViewMode() const override { return viewMode(); }
    void showSubFieldToolTip(const SubFieldViewModelProtocol* subField, UIKit::UIButton& button) override;
    DisableMode subFieldDisableMode() const override { return disableMode(); }

    std::vector<std::string> debugAttributes() const override;

protected:
    // `lineUnderStack` sits between the stack and the error label; none for
    // a cell without one.
    SubFieldStackCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier,
                      std::shared_ptr<UIKit::UIView> lineUnderStack);
    // The sub-fields that get a box, in order.
    virtual SubFieldViewModels shownSubFields() const = 0;
    virtual std::shared_ptr<SubFieldView> makeSubFieldView(const SubFieldViewModel& subField) const = 0;
    // Whether the views of a reused cell still suit the sub-fields.
    virtual bool stackMatches(const SubFieldViewModels& shown) const = 0;
    // Whether the last box draws its line too (something sits under it).
    virtual bool underlinesLastSubField() const { return error().has_value(); }
    // Refreshes what sits under the stack, before the boxes.
    virtual void reloadLineUnderStack() {}
    // Refreshes the boxes in place when they still suit the field; false
    // when they must be built again.
    virtual bool refreshSubFieldViews();
    // Builds the boxes into the empty stack.
    virtual void configureCompositeStackView();
    // Whether the box being typed into carries the keyboard bar.
    virtual bool takesKeyboardBar(const SubFieldViewModelProtocol&) const { return true; }
    // Hands the box's editing to the field's scanner instead of the keyboard;
    // false when the box is typed into.
    virtual bool handsEditingToScanner(const SubFieldViewModelProtocol&) { return false; }
    const std::shared_ptr<UIKit::UIView>& compositeContentView() const { return m_compositeContentView; }
    // A box for the sub-field, reporting to this cell and showing it.
    std::shared_ptr<SubFieldView> makeReportingSubFieldView(const SubFieldViewModel& subField);

private:
    bool isSubFieldDisabled(const SubFieldViewModelProtocol* subField) const;
    void showSubFieldBanner(UIKit::UIView& view);

    std::shared_ptr<UIKit::UIView> m_compositeContentView;
    std::shared_ptr<UIKit::UIStackView> m_stack;
    std::shared_ptr<UIKit::UILabel> m_errorLabel;
};

// Installs the classic composite cell for the form's tables.
void installSubFieldStackCells();

}  // namespace plexora
