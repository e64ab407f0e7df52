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
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    label->setFont(DefaultLayoutHelper::titleFont());
    label->setNumberOfLines(0);
    return label;
}

}  // namespace

MediaUnknownCell::MediaUnknownCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : MediaFieldCell(style, reuseIdentifier, true),
      m_mediaBackGroundView(unknownValueBox()),
      m_mediaLabel(unknownValueName()) {
    FieldContextMenuTarget::install(*this, *m_mediaBackGroundView);
    configureFileUploadContentView();
    buildDefaultLayout(TitleLayout::direct, InputAlignment::top);
}

MediaUnknownCell::~MediaUnknownCell() = default;

void MediaUnknownCell::configureFileUploadContentView() {
    const auto& content = m_mediaContentView;
    const auto& box = m_mediaBackGroundView;
    const auto& name = m_mediaLabel;
    const auto& error = errorLabel();
    const auto& loader = loaderImageView();
    content->addSubview(box);
    box->addSubview(name);
    box->addSubview(m_progressView);
    content->addSubview(error);
    content->addSubview(loader);

    makeAccessoryConstraints();

    activateConstraints({
        {box->topAnchor().constraintEqualTo(content->topAnchor(), 10),
         box->leadingAnchor().constraintEqualTo(content->leadingAnchor(), 10),
         box->trailingAnchor().constraintEqualTo(loader->leadingAnchor(), -5),
         box->bottomAnchor().constraintEqualTo(error->topAnchor(), -10)},
        edgesEqual(*name, *box, {15, 15, 15, 15}),
        horizontalEdgesEqual(*error, *box, 5),
        {loader->centerYAnchor().constraintEqualTo(box->centerYAnchor()),
         loader->trailingAnchor().constraintEqualTo(content->trailingAnchor(), -10),
         loader->heightAnchor().constraintEqualTo(loader->widthAnchor())},
        horizontalEdgesEqual(*m_progressView, *box),
        {m_progressView->bottomAnchor().constraintEqualTo(box->bottomAnchor())},
    });
}

void MediaUnknownCell::reload() {
    const auto* media = mediaViewModel();
    m_mediaLabel->setText(fileName(media).value_or(""));
    m_mediaLabel->setFont(DefaultLayoutHelper::titleFont());
    m_mediaBackGroundView->setAccessibilityIdentifier(accessibilityIdentifierText().value_or(""));
    setProgress(media ? media->progress : -1);
    updateSemanticContent();
}

}  // namespace plexora
