/*
 * Declares the cell together with the two interfaces its screen implements. Events from the text
 * field and the swipe row come in through the delegate overrides, and the cell passes them on to
 * conditionCellDelegate; dataSource is asked only whether a value may be removed. Both pointers
 * should be set and configure called before the row is used, since configure is what connects the
 * cell to its own field and swipe events.
 */
#pragma once
// The row of the phone condition screen in which one value of a condition
// is typed or picked: a swipe row whose content is the value field. A
// removable value offers a Remove swipe (which also starts editing it) and a
// remove key on the field's bar; the return key asks for the next value on
// a condition of several values. Every edit goes to the screen.

#include "Report/Search/ConditionController/ViewElements/ConditionValueTextField.h"
#include "Report/SwipeCell/SwipeCell.h"
#include "TableModel/PlainCellModel.h"

#include <memory>
#include <optional>

namespace plexora {

// Named ahead because the interfaces below refer to the cell, which in turn holds pointers to
// them.
class ConditionValueCell;

class ConditionValueCellModel : public PlainCellModel {
public:
    ~ConditionValueCellModel() override;
    // True turns the return key into a next key that asks for another value.
    virtual bool supportMultiValue() const = 0;
};

class ConditionValueCellDelegate {
public:
    virtual ~ConditionValueCellDelegate();
    // At most one cell is recorded at a time; null means none.
    virtual std::shared_ptr<ConditionValueCell> currentEditingCell() const = 0;
    virtual void setCurrentEditingCell(std::shared_ptr<ConditionValueCell> cell) = 0;
    // Sent only by a cell that supports several values and whose field is not empty.
    virtual void cellShouldMoveToNextCell(ConditionValueCell& cell) = 0;
    virtual void didChangeValueForCell(ConditionValueCell& cell, const std::string& value) = 0;
    // Sent by the remove key, by the Remove swipe and when editing ends with an empty field, so it
    // can come without an explicit remove.
    virtual void removeCurrentCell(ConditionValueCell& cell) = 0;
};

class ConditionValueCellDataSource {
public:
    virtual ~ConditionValueCellDataSource();
    // May be asked repeatedly for the same cell, at each start of editing and each swipe, so the
    // answer should fit the rows of that moment.
    virtual bool shouldAllowDeletion(ConditionValueCell& cell) = 0;
};

class ConditionValueCell final : public SwipeCell,
                                 public SwipeCellDelegate,
                                 public ConditionValueTextFieldDelegate {
public:
    explicit ConditionValueCell(UIKit::UITableViewCellStyle style = UIKit::UITableViewCellStyle::default_,
                                std::string reuseIdentifier = {});
    ~ConditionValueCell() override;

    // Weak, because the screen holds the edited cell strongly. Once this expires, edits are
    // dropped; once dataSource expires, swipes are refused and the remove key is disabled.
    std::weak_ptr<ConditionValueCellDelegate> conditionCellDelegate;
    std::weak_ptr<ConditionValueCellDataSource> dataSource;

    void configure(const ConditionValueCellModel& model);
    const std::optional<SearchKeyboardType>& keyboardType() const { return m_keyboardType; }
    void setKeyboardType(std::optional<SearchKeyboardType> kind);
    bool supportMultiValue() const { return m_supportMultiValue; }
    void setSupportMultiValue(bool on);
    // This and the holder view are created on the first call, so callers need no null check.
    const std::shared_ptr<ConditionValueTextField>& textField();
    const std::shared_ptr<UIKit::UIView>& textFieldHoderView();

    void textFieldDidBeginEditing(ConditionValueTextField& field) override;
    void textFieldDidEndEditing(ConditionValueTextField& field) override;
    void textFieldDidChangeValue(ConditionValueTextField& field) override;
    void textFieldDidTapReturnKey(ConditionValueTextField& field) override;
    void textFieldDidTapRemove(ConditionValueTextField& field) override;

    // The cell is its own swipe delegate, so the swiped cell is remembered per row and not for the
    // whole table; weak, so that a cell stored here does not keep itself alive.
    std::shared_ptr<SwipeCell> currentSwipedCell() const override { return m_currentSwipedCell.lock(); }
    void setCurrentSwipedCell(std::shared_ptr<SwipeCell> cell) override { m_currentSwipedCell = cell; }
    void didLongPressCell(SwipeCell&) override {}
    void overFlowMenuTappedOnCell(SwipeCell&, UIKit::UIButton&) override {}
    void swipeCellDidSelectLeftAction(SwipeCell&, const SwipeActionModel&) override {}
    void swipeCellDidSelectRightAction(SwipeCell& cell, const SwipeActionModel& action) override;

    bool gestureRecognizerShouldBegin(UIKit::UIGestureRecognizer& recognizer) override;
    void setSelected(bool selected, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;
    std::string className() const override { return "ConditionValueCell"; }

private:
    void setupViews();
    std::shared_ptr<ConditionValueCell> self();

    std::optional<SearchKeyboardType> m_keyboardType;
    bool m_supportMultiValue = false;
    std::weak_ptr<SwipeCell> m_currentSwipedCell;
    std::shared_ptr<UIKit::UIView> m_holder;
    std::shared_ptr<ConditionValueTextField> m_textField;
    // Set by the first configure, so that reuse does not connect the delegates again.
    bool m_wired = false;
};

// The red, centred Remove row.
class RemoveCell final : public UIKit::UITableViewCell {
public:
    explicit RemoveCell(UIKit::UITableViewCellStyle style = UIKit::UITableViewCellStyle::default_,
                        std::string reuseIdentifier = {});
    ~RemoveCell() override;
    void configure(const PlainCellModel& model);
    std::string className() const override { return "RemoveCell"; }
};

}  // namespace plexora
