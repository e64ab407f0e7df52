#pragma once
// A custom action of the report placed among a block's fields: the entry's
// name as title, the action's display name on an outlined button that runs
// it on the record; grey and inert when the record does not allow it.

#include "Report/DetailView/DetailViewCell/DetailViewBaseCell.h"
#include "UIKit/Forward.h"

namespace plexora {

class DetailViewButtonCell final : public DetailViewBaseCell {
public:
    DetailViewButtonCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~DetailViewButtonCell() override;
    std::string className() const override;

    struct ViewFactory {
        static std::shared_ptr<UIKit::UIButton> button();
    };
    UIKit::UIButton& buttonView() const { return *m_buttonView; }
    void tintColorDidChange() override;

protected:
    std::shared_ptr<UIKit::UIView> viewForValueView() override;
    void configureValueView(const DetailViewCellModel& model) override;
    void refreshValueViewFontForiPadUI(bool foriPadUI) override;

private:
    void buttonActionInitiated();

    std::shared_ptr<UIKit::UIButton> m_buttonView;
    bool m_targetSet = false;
};

}  // namespace plexora
