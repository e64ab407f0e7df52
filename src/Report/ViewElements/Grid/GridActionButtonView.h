#pragma once
// A grid cell of a custom-action column: an outlined button named after the
// action that runs it on the row's record. Grey and inert when the record
// may not run the action, and while the grid is selecting rows.

#include "RIRavaRodidirov/Report/ReportQuery.h"
#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>

namespace plexora {

class GridActionButtonDelegate {
public:
    virtual ~GridActionButtonDelegate();
    virtual void performAction(const RIRavaRodidirov::Reports::CustomAction& action,
                               const RIRavaRodidirov::Reports::Record& record) = 0;
};

class GridActionButtonView : public UIKit::UIView {
public:
    struct ViewFactory {
        static std::shared_ptr<UIKit::UIButton> button();
    };

    explicit GridActionButtonView(UIKit::CGRect frame = {});
    ~GridActionButtonView() override;

    std::shared_ptr<GridActionButtonDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<GridActionButtonDelegate> delegate) { m_delegate = std::move(delegate); }
    UIKit::UIButton& button() const { return *m_button; }
    bool isEnabled() const { return m_isEnabled; }
    bool isEditing() const { return m_isEditing; }
    const std::optional<RIRavaRodidirov::Reports::Record>& record() const { return m_record; }
    const std::optional<RIRavaRodidirov::Reports::CustomAction>& customAction() const {
        return m_customAction;
    }

    void associateAction(const RIRavaRodidirov::Reports::CustomAction& action,
                         const RIRavaRodidirov::Reports::Record& record);
    void setEditing(bool editing);
    void tintColorDidChange() override;
    std::string className() const override;

private:
    void configureTintForState();
    void setupConstraints();
    void didTapActionButton();

    std::weak_ptr<GridActionButtonDelegate> m_delegate;
    std::shared_ptr<UIKit::UIButton> m_button;
    bool m_isEnabled = true;
    std::optional<RIRavaRodidirov::Reports::Record> m_record;
    std::optional<RIRavaRodidirov::Reports::CustomAction> m_customAction;
    bool m_isEditing = false;
};

}  // namespace plexora
