#pragma once
// One field of a CRM record: its name on the left, its value on the right
// in a read-only text view that wraps.

#include "RIRavaRodidirov/Form/FieldValues.h"

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace UIKit {
class UILabel;
class UITextView;
}  // namespace UIKit

namespace plexora {

class CRMChoiceReportRecordCell final : public UIKit::UITableViewCell {
public:
    CRMChoiceReportRecordCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~CRMChoiceReportRecordCell() override;

    void reload(const RIRavaRodidirov::Choice& keyValuePair);
    const std::shared_ptr<UIKit::UILabel>& keyLabel() const { return m_keyLabel; }
    const std::shared_ptr<UIKit::UITextView>& valueView() const { return m_valueView; }
    void layoutSubviews() override;
    std::string className() const override;

private:
    std::shared_ptr<UIKit::UILabel> m_keyLabel;
    std::shared_ptr<UIKit::UITextView> m_valueView;
};

}  // namespace plexora
