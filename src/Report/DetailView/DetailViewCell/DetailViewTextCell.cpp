#include "Report/DetailView/DetailViewCell/DetailViewTextCell.h"

#include "Constants/ColorConstants.h"
#include "Extensions/String+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "Report/DetailView/DetailViewCell/DetailViewCellURLHandler.h"
#include "Report/ReportUI.h"
#include "Report/ReportUtilities.h"

#include "RIRavaRodidirov/Report/Column.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextView.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

DetailViewTextCell::DetailViewTextCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : DetailViewBaseCell(style, std::move(reuseIdentifier)),
      m_links(std::make_shared<DetailViewCellURLHandler>(std::nullopt, std::nullopt,
                                                         std::weak_ptr<DetailViewCellDelegate>())) {
    installValueView();
}

DetailViewTextCell::~DetailViewTextCell() = default;

std::string DetailViewTextCell::className() const {
    return "DetailViewTextCell";
}

UITextView& DetailViewTextCell::textView() const {
    return static_cast<UITextView&>(valueView());
}

std::shared_ptr<UIView> DetailViewTextCell::viewForValueView() {
    auto text = UIView::make<UITextView>();
    text->setDelegate(m_links);
    text->setTextContainerInset({0, 0, 0, 0});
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
    if (!shown || !model.record) return;
    m_links->setValue(shown->value, model.record);
    m_links->setDelegate(delegate());
    m_links->setCell(std::static_pointer_cast<UITableViewCell>(shared_from_this()));
    m_links->setValueView(valueViewPointer());
    text.setTextAlignment(appLayoutIsRightToLeft() ? NSTextAlignment::right : NSTextAlignment::left);
    auto rendered =
        ReportUtilities::attributedString(shown->value, *model.record, text.font(), text.textColor(), false,
                                          false, NSTextAlignment::natural, RR::ReportViewType::detail, true);
    const auto screen = UIScreen::main().bounds().size;
    scaleDownImageToFit(rendered, 0.4 * std::min(screen.width, screen.height));
    text.setAttributedText(std::move(rendered));
    text.setDataDetectorTypes(shown->isP4Report ? UIDataDetectorTypes::link | UIDataDetectorTypes::phoneNumber
                                                : UIDataDetectorTypes::link);
}

}  // namespace plexora
