#pragma once
// A record value shown as text: the value rendered with its links (linked
// records, encrypted values, addresses, CRM records, web, e-mail and, in P4
// reports, telephone numbers) in a read-only text view, inline images no
// wider than 0.4 of the screen's shorter side. Links go through the row's
// URL handler, which reads the row's newest value. The value drags out as
// its plain text, except rich text, whose markup has no plain form.

#include "Report/DetailView/DetailViewCell/DetailViewBaseCell.h"

#include "UIKit/UIDragInteraction.h"

namespace plexora {

class DetailViewCellURLHandler;

class DetailViewTextCell final : public DetailViewBaseCell, public UIKit::UIDragInteractionDelegate {
public:
    DetailViewTextCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~DetailViewTextCell() override;
    std::string className() const override;

    UIKit::UITextView& textView() const;
    DetailViewCellURLHandler& links() const { return *m_links; }

    std::vector<UIKit::UIDragItem> dragInteractionItemsForBeginning(UIKit::UIDragInteraction&) override;
    std::optional<UIKit::UITargetedDragPreview> dragInteractionPreviewForLifting(
        UIKit::UIDragInteraction&, const UIKit::UIDragItem&) override;

protected:
    std::shared_ptr<UIKit::UIView> viewForValueView() override;
    void configureValueView(const DetailViewCellModel& model) override;
    void refreshValueViewFontForiPadUI(bool foriPadUI) override;

private:
    std::shared_ptr<DetailViewCellURLHandler> m_links;
    std::shared_ptr<UIKit::UIDragInteraction> m_textDrag;
};

}  // namespace plexora
