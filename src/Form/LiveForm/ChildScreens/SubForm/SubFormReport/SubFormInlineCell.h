#pragma once
// The one cell of the rows listing that holds a row editor in place: the
// editor is built once and pointed at whichever row is expanded; its table
// gives the cell its height.

#include "Form/LiveForm/ViewModel/SubFormRecordViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace plexora {

class SubFormCallBackDelegate;
class SubFormDelegate;
class SubFormViewController;

class SubFormInlineCell final : public UIKit::UITableViewCell {
public:
    static constexpr const char* reuseIdentifier = "SubFormInlineCell";
    SubFormInlineCell(UIKit::UITableViewCellStyle style, const std::string& identifier);
    ~SubFormInlineCell() override;
    std::string className() const override;

    // Points the editor at the row; its owner (the listing) hosts its screen.
    void reload(const SubFormViewModel& subForm, RIRavaRodidirov::FormLayoutType layoutType,
                const SubFormRecordViewModel& record, std::weak_ptr<SubFormDelegate> delegate);
    std::shared_ptr<SubFormCallBackDelegate> callBack() const { return m_callBack.lock(); }
    std::weak_ptr<SubFormCallBackDelegate> weakCallBack() const { return m_callBack; }
    const std::shared_ptr<SubFormViewController>& controller() const { return m_controller; }
    // The editor table's content height with its insets.
    UIKit::CGFloat editorHeight() const;

private:
    std::weak_ptr<SubFormCallBackDelegate> m_callBack;
    std::shared_ptr<SubFormViewController> m_controller;
};

}  // namespace plexora
