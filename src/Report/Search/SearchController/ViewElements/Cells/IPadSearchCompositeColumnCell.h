/*
 * Declares the cell and the views it hands out for reading. The owner sets the delegate and calls
 * configureModel for each row; the cell must already be held by a shared pointer at that point,
 * because the first call registers the cell as its button's target.
 */
#pragma once
// A part of a composite column searched part by part: its name and, while
// it takes part, a dot and its operator, whose button opens the part's
// operator wheel on touch down.

#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchCellDelegates.h"
#include "Report/Search/SearchController/iPad/IPadConditionCellModel.h"

#include "Foundation/IndexPath.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include "UIKit/Forward.h"

namespace plexora {

class TintButton;

class IPadSearchCompositeColumnCell final : public UIKit::UITableViewCell {
public:
    using ViewModel = IPadSearchCompositeColumnCellViewModel;
    static constexpr const char* reuseIdentifierName = "IPadSearchCompositeColumnCell";

    IPadSearchCompositeColumnCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~IPadSearchCompositeColumnCell() override;

    // Weak, so the cell does not keep its screen alive; it is locked anew for each touch.
    std::weak_ptr<IPadSearchCompositeColumnCellDelegate> delegate;

    void configureModel(const std::shared_ptr<ViewModel>& model, const Foundation::IndexPath& indexPath);
    void didTapOperator(UIKit::UIControl& sender);

    const std::shared_ptr<ViewModel>& model() const { return m_model; }
    const std::shared_ptr<UIKit::UILabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<UIKit::UIView>& dotView() const { return m_dotView; }
    const std::shared_ptr<TintButton>& operatorButton() const { return m_operatorButton; }
    const std::shared_ptr<UIKit::UIView>& separator() const { return m_separator; }
    const std::shared_ptr<UIKit::UIImageView>& selectionView() const { return m_selectionView; }

private:
    std::shared_ptr<ViewModel> m_model;
    // Empty until the first configureModel, and updated even when the model passed is null.
    std::optional<Foundation::IndexPath> m_indexPath;
    std::shared_ptr<UIKit::UIImageView> m_selectionView;
    std::shared_ptr<UIKit::UILabel> m_titleLabel;
    std::shared_ptr<UIKit::UIView> m_dotView;
    std::shared_ptr<TintButton> m_operatorButton;
    std::shared_ptr<UIKit::UIView> m_separator;
    // Set by the first configureModel, null model or not, and not reset, so the button's target is
    // registered once per cell.
    bool m_wired = false;
};

}  // namespace plexora
