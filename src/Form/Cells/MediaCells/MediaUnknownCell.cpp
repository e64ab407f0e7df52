#include "Form/Cells/MediaCells/MediaUnknownCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldContextMenuTarget.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/LiveForm/ViewModel/FileStringParser.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIProgressView.h"

namespace plexora {

namespace {

std::shared_ptr<UIKit::UIView> unknownValueBox() {
    auto box = UIKit::UIView::make<UIKit::UIView>();
    box->setTranslatesAutoresizingMaskIntoConstraints(false);
    box->setBackgroundColor(FormMediaColorConstants::mediaFileuploadBackgroundColor());
    box->setClipsToBounds(true);
    return box;
}

std::shared_ptr<UIKit::UILabel> unknownValueName() {
    auto label = DefaultLayoutHelper::wrappingLabel(DefaultLayoutHelper::titleFont());
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    return label;
}

}  // namespace

MediaUnknownCell::MediaUnknownCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : MediaFieldCell(style, reuseIdentifier, true),
      m_mediaBackGroundView(unknownValueBox()),
      m_mediaLabel(unknownValueName()) {
    FieldContextMenuTarget::install(*this, *m_mediaBackGroundView);
    configureFileUploadContentView();
    buildDefaultLayout(TitleLayout::centred, InputAlignment::centred);
}

MediaUnknownCell::~MediaUnknownCell() = default;

void MediaUnknownCell::configureFileUploadContentView() {
    const auto& content = m_mediaContentView;
    const auto& box = m_mediaBackGroundView;
    const auto& name = m_mediaLabel;
    placeCard(box);
    box->addSubview(name);
    box->addSubview(m_progressView);

    // The box has no border, so the bar lies on its bottom edge.
    activateConstraints({compactCardConstraints(*content, *box, *errorLabel(), 10),
                         edgesEqual(*name, *box, {15, 15, 15, 15}), progressBarConstraints(*box)});
}

void MediaUnknownCell::reload() {
    const auto* media = mediaViewModel();
    m_mediaLabel->setText(fileName(media).value_or(""));
    m_mediaLabel->setFont(DefaultLayoutHelper::titleFont());
    finishReload(media, *m_mediaBackGroundView);
}

}  // namespace plexora
