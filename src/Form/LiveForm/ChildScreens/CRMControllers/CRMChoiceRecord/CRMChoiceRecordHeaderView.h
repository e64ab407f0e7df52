#pragma once
// The band over a record's rows: one centred text (the pager's "2 of 5").

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace plexora {

class CRMChoiceRecordHeaderView final : public UIKit::UIView {
public:
    explicit CRMChoiceRecordHeaderView(UIKit::CGRect frame);
    ~CRMChoiceRecordHeaderView() override;
    std::string className() const override { return "CRMChoiceRecordHeaderView"; }

    void set(const std::string& text);
    void reloadFont();
    const std::shared_ptr<UIKit::UILabel>& label() const { return m_label; }

private:
    std::shared_ptr<UIKit::UILabel> m_label;
};

}  // namespace plexora
