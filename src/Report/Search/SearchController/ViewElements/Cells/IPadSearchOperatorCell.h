#pragma once
// The operator of a column's condition, in the tint colour; touching it
// opens or closes the operator wheel below.

#include "Report/Search/SearchController/iPad/IPadConditionCellModel.h"

#include "UIKit/UITableViewCell.h"

#include <memory>
#include "UIKit/Forward.h"

namespace plexora {

class IPadSearchOperatorCell final : public UIKit::UITableViewCell {
public:
    using ViewModel = IPadSearchOperatorCellViewModel;
    static constexpr const char* reuseIdentifierName = "IPadSearchOperatorCell";

    IPadSearchOperatorCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~IPadSearchOperatorCell() override;

    void configure(const ViewModel& model);
    void tintColorDidChange() override;

    const std::shared_ptr<UIKit::UILabel>& titleLabel() const { return m_titleLabel; }
    UIKit::CGFloat topInset() const;
    UIKit::CGFloat bottomInset() const;

private:
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_topConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_bottomConstraint;
};

}  // namespace plexora
