#pragma once
// A typed value of a condition: the field with the keyboard of its kind,
// and above it "From" or "To" for the ends of a range. Every edit is
// reported at once; the return key never types a line break.

#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchCellDelegates.h"
#include "Report/Search/SearchController/iPad/IPadConditionCellModel.h"

#include "Foundation/IndexPath.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextField.h"

#include <memory>
#include "UIKit/Forward.h"

namespace plexora {

class IPadSearchTextViewCell final : public UIKit::UITableViewCell, public UIKit::UITextFieldDelegate {
public:
    using ViewModel = IPadSearchTextViewCellViewModel;
    static constexpr const char* reuseIdentifierName = "IPadSearchTextViewCell";

    IPadSearchTextViewCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~IPadSearchTextViewCell() override;

    std::weak_ptr<IPadSearchTextViewCellDelegate> delegate;

    void configureModel(const ViewModel& model, const Foundation::IndexPath& indexPath);
    void editingChanged(UIKit::UIControl& sender);

    const std::shared_ptr<UIKit::UITextField>& textField();
    const std::shared_ptr<UIKit::UILabel>& identifierLabel();
    const std::shared_ptr<UIKit::UIView>& separator() const { return m_separator; }
    UIKit::CGFloat topInset() const;

    void textFieldDidBeginEditing(UIKit::UITextField& textField) override;
    void textFieldDidEndEditing(UIKit::UITextField& textField,
                                UIKit::UITextFieldDidEndEditingReason reason) override;
    bool textFieldShouldReturn(UIKit::UITextField& textField) override;

private:
    std::shared_ptr<UIKit::UIStackView> m_stackView;
    std::shared_ptr<UIKit::UIView> m_separator;
    std::shared_ptr<UIKit::UILabel> m_identifierLabel;
    std::shared_ptr<UIKit::UITextField> m_textField;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_topConstraint;
    bool m_wired = false;
};

}  // namespace plexora
