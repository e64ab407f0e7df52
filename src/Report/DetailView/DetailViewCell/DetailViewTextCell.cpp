/*
 * Renders a record value into a read-only text view and lets it be dragged out as plain text. The
 * constructor creates the URL handler and then the text view, which has that handler as its
 * delegate. Each configuration points the handler at the current value, record, screen and cell
 * before the new text goes in, so a tapped link is resolved against what the row shows. Rendering
 * reads font and colour from the text view, so refreshValueViewFontForiPadUI has to come before
 * configureValueView.
 */
#include "Report/DetailView/DetailViewCell/DetailViewTextCell.h"

#include "Constants/ColorConstants.h"
#include "Extensions/String+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "Report/DetailView/DetailViewCell/DetailViewCellURLHandler.h"
#include "Report/ReportUI.h"
#include "Report/ReportUtilities.h"

#include "RIRavaRodidirov/Report/Column.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextView.h"
#include "UIKit/UTType.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

namespace {
// Compared with the raw column type to switch dragging off for rich text.
constexpr int richTextColumnType = 14;
}  // namespace

DetailViewTextCell::DetailViewTextCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : DetailViewBaseCell(style, std::move(reuseIdentifier)),
      m_links(std::make_shared<DetailViewCellURLHandler>(std::nullopt, std::nullopt,
                                                         std::weak_ptr<DetailViewCellDelegate>())) {
    // Called here and not from the base constructor, where a virtual call would not yet reach this
    // class's viewForValueView. By now m_links exists, which that method needs.
    installValueView();
}

DetailViewTextCell::~DetailViewTextCell() = default;

std::string DetailViewTextCell::className() const {
    return "DetailViewTextCell";
}

// The cast relies on viewForValueView creating a UITextView; a change of type there must be
// matched here.
UITextView& DetailViewTextCell::textView() const {
    return static_cast<UITextView&>(valueView());
}

std::shared_ptr<UIView> DetailViewTextCell::viewForValueView() {
    auto text = UIView::make<UITextView>();
    text->setDelegate(m_links);
    text->setTextContainerInset({0, 0, 0, 0});
    // With scrolling off, the text view reports the height of its whole text, and the row can grow
    // with it. Links respond to taps because the view is not editable.
    text->setScrollEnabled(false);
    text->setBackgroundColor(UIColor::clear());
    text->setEditable(false);
    return text;
}

void DetailViewTextCell::refreshValueViewFontForiPadUI(bool foriPadUI) {
    auto& text = textView();
    text.setTextColor(foriPadUI ? ReportColor::DetailView::iPadTitle() : ColorConstants::label());
    text.setFont(detailFont(foriPadUI ? 8 : 9, UIFontWeight::regular));
}

void DetailViewTextCell::configureValueView(const DetailViewCellModel& model) {
    const auto* shown = model.state.get<DetailViewCellState::RecordValue>();
    auto& text = textView();
    // Without a record value or a record the view is left as it was.
    if (!shown || !model.record) return;
    // Created on the first configuration, since the delegate is the cell's shared pointer;
    // afterwards the same interaction is just switched on or off.
    if (!m_textDrag) {
        m_textDrag = std::make_shared<UIDragInteraction>(
            std::static_pointer_cast<DetailViewTextCell>(shared_from_this()));
        UIDragInteraction::add(text, m_textDrag);
    }
    m_textDrag->setEnabled(RR::rawValue(shown->value.column->type) != richTextColumnType);
    m_links->setValue(shown->value, model.record);
    m_links->setDelegate(delegate());
    m_links->setCell(std::static_pointer_cast<UITableViewCell>(shared_from_this()));
    m_links->setValueView(valueViewPointer());
    text.setTextAlignment(appLayoutIsRightToLeft() ? NSTextAlignment::right : NSTextAlignment::left);
    auto rendered = ReportUtilities::attributedString(shown->value, *model.record, text.font(),
                                                      text.textColor(), {.conditionalFormatting = true},
                                                      NSTextAlignment::natural, RR::ReportViewType::detail);
    const auto screen = UIScreen::main().bounds().size;
    // Images must shrink before the text is moved into the view. On a screen of 390 by 844 the
    // limit is 0.4 * 390 = 156, and it stays the same when the screen is turned.
    scaleDownImageToFit(rendered, 0.4 * std::min(screen.width, screen.height));
    text.setAttributedText(std::move(rendered));
    text.setDataDetectorTypes(shown->isP4Report ? UIDataDetectorTypes::link | UIDataDetectorTypes::phoneNumber
                                                : UIDataDetectorTypes::link);
}

std::vector<UIDragItem> DetailViewTextCell::dragInteractionItemsForBeginning(UIDragInteraction&) {
    const auto& shown = model();
    const auto* value = shown ? shown->state.get<DetailViewCellState::RecordValue>() : nullptr;
    // An empty list tells UIKit that there is nothing to drag, so no drag begins.
    if (!value) return {};
    const auto plain =
        value->value.value.string(value->value.column, RR::ReportViewType::detail, std::nullopt);
    auto provider = std::make_shared<NSItemProvider>();
    provider->registerData(kUTTypePlainText, Foundation::Data(plain.data(), plain.size()));
    return {UIDragItem{provider}};
}

std::optional<UITargetedDragPreview> DetailViewTextCell::dragInteractionPreviewForLifting(UIDragInteraction&,
                                                                                          const UIDragItem&) {
    auto lifted = UIView::make<UITextView>();
    lifted->setAttributedText(textView().attributedText());
    lifted->sizeToFit();
    lifted->layer().setCornerRadius(10);
    UITargetedDragPreview preview;
    preview.view = lifted;
    // The preview is a separate text view, so the row's own one stays untouched; a container is
    // named just when the row's view has a superview.
    if (auto* holder = textView().superview()) preview.container = holder->sharedView();
    preview.center = lifted->center();
    return preview;
}

}  // namespace plexora
