#pragma once
// One field of a CRM record in the record summary: its name in a tinted
// left column, its value in a read-only text view on the right (phone
// numbers and links tappable), fixed colours and a plain bottom line.

#include "RIRavaRodidirov/Forward.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace plexora {

class CRMChoiceReportRecordCell final : public UIKit::UITableViewCell {
public:
    CRMChoiceReportRecordCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~CRMChoiceReportRecordCell() override;
    std::string className() const override;

    void reload(const RIRavaRodidirov::Choice& keyValuePair);

    const std::shared_ptr<UIKit::UILabel>& leftLabel() const { return m_leftLabel; }
    const std::shared_ptr<UIKit::UIView>& leftBackground() const { return m_leftBackground; }
    const std::shared_ptr<UIKit::UITextView>& rightTextView() const { return m_rightTextView; }
    const std::shared_ptr<UIKit::UIView>& separator() const { return m_separator; }

private:
    std::shared_ptr<UIKit::UILabel> m_leftLabel;
    std::shared_ptr<UIKit::UIView> m_leftBackground;
    std::shared_ptr<UIKit::UITextView> m_rightTextView;
    std::shared_ptr<UIKit::UIView> m_separator;
};

}  // namespace plexora
