/*
 * Declares a row with fixed content: there is no configure step, since the constructor sets the
 * text and the two overrides keep its look current.
 */
#pragma once
// "Add another value" below the values of a condition that takes several.

#include "Report/Search/SearchController/iPad/IPadConditionCellModel.h"

#include "UIKit/UITableViewCell.h"

#include <memory>
#include "UIKit/Forward.h"

namespace plexora {

class IPadSearchAddValueCell final : public UIKit::UITableViewCell {
public:
    using ViewModel = IPadSearchAddValueCellViewModel;
    static constexpr const char* reuseIdentifierName = "IPadSearchAddValueCell";

    IPadSearchAddValueCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~IPadSearchAddValueCell() override;

    void setHighlighted(bool highlighted, bool animated) override;
    void tintColorDidChange() override;
    const std::shared_ptr<UIKit::UIView>& separator() const { return m_separator; }

private:
    // Assigned in the constructor body and not replaced afterwards; separator() returns a
    // reference to this member, so it must not outlive the cell.
    std::shared_ptr<UIKit::UIView> m_separator;
};

}  // namespace plexora
