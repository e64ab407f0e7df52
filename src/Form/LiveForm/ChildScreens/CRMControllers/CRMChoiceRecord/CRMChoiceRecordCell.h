#pragma once
// One field of a CRM record: its name in a tinted left column, its value in
// a read-only text view on the right (phone numbers and links tappable).
// In the wide layout the rows of a record draw one bordered card together;
// in the narrow one each row shows only a bottom line.

#include "Form/Cells/BorderProtocol.h"
#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/Cells/MaskType.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"

#include "RIRavaRodidirov/Form/ChoiceList.h"

#include "UIKit/Forward.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace plexora {

class CRMChoiceRecordCellDelegate : public FormViewDelegate {
public:
    ~CRMChoiceRecordCellDelegate() override;
    virtual std::shared_ptr<UIKit::UIView> sourceView() const = 0;
};

class CRMChoiceRecordCell final : public UIKit::UITableViewCell, public BorderProtocol {
public:
    CRMChoiceRecordCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~CRMChoiceRecordCell() override;
    std::string className() const override { return "CRMChoiceRecordCell"; }

    const std::shared_ptr<UIKit::CAShapeLayer>& maskBorder() override { return m_maskBorder; }
    const std::shared_ptr<UIKit::CAShapeLayer>& maskLayer() override { return m_maskLayer; }
    MaskType maskType() const { return m_maskType; }
    std::shared_ptr<CRMChoiceRecordCellDelegate> delegate() const { return m_delegate.lock(); }
    // The delegate's layout; regular without one.
    FormViewMode viewMode() const;

    void reload(const RIRavaRodidirov::Choice& choice, std::weak_ptr<CRMChoiceRecordCellDelegate> delegate);
    void reloadBorders(MaskType maskType, FormViewMode viewMode) override;
    void layoutSubviews() override;

    const std::shared_ptr<UIKit::UILabel>& leftLabel() const { return m_leftLabel; }
    const std::shared_ptr<UIKit::UITextView>& rightTextView() const { return m_rightTextView; }
    const std::shared_ptr<UIKit::UIView>& separator() const { return m_separator; }

    static UIKit::UIFont rowFont();

private:
    std::shared_ptr<UIKit::CAShapeLayer> m_maskBorder;
    std::shared_ptr<UIKit::CAShapeLayer> m_maskLayer;
    MaskType m_maskType = MaskType::none;
    std::weak_ptr<CRMChoiceRecordCellDelegate> m_delegate;
    std::shared_ptr<UIKit::UILabel> m_leftLabel;
    std::shared_ptr<UIKit::UIView> m_leftBackground;
    std::shared_ptr<UIKit::UITextView> m_rightTextView;
    std::shared_ptr<UIKit::UIView> m_separator;
};

}  // namespace plexora
