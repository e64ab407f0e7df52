/*
 * Declares the cell and the delegate it reports to. The owner calls configure for each row and
 * sets a delegate; a flip of the switch then reaches that delegate through toggleValue.
 */
#pragma once
// A row of the toggle selection screen: title, subtitle and an on/off
// switch as its accessory; no selection highlight.

#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <memory>

namespace plexora {

class SelectionCellModel;
class SelectionDataSourceCellModel;
class ToggleSelectionCell;

class ToggleSelectionCellDelegate {
public:
    virtual ~ToggleSelectionCellDelegate();
    // Receives the cell rather than an index path, so the implementer has to work out the row;
    // isOn is the state after the flip.
    virtual void toggleSelectionCell(ToggleSelectionCell& cell, bool isOn) = 0;
};

class ToggleSelectionCell : public UIKit::UITableViewCell {
public:
    explicit ToggleSelectionCell(UIKit::UITableViewCellStyle style = UIKit::UITableViewCellStyle::subtitle,
                                 const std::string& reuseIdentifier = {});
    ~ToggleSelectionCell() override;

    // Null until configure has run.
    const std::shared_ptr<const SelectionCellModel>& model() const { return m_model; }
    const std::shared_ptr<UIKit::UISwitch>& toggleSwitch() const { return m_toggleSwitch; }
    std::shared_ptr<ToggleSelectionCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ToggleSelectionCellDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    void configure(const SelectionDataSourceCellModel& model);
    // The switch's action.
    void toggleValue();

private:
    std::shared_ptr<const SelectionCellModel> m_model;
    std::shared_ptr<UIKit::UISwitch> m_toggleSwitch;
    // Weak, so a cell neither keeps its delegate alive nor forms a cycle with one that owns the
    // table.
    std::weak_ptr<ToggleSelectionCellDelegate> m_delegate;
};

}  // namespace plexora
