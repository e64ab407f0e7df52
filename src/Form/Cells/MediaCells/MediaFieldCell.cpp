/*
 * Supplies the common parts from which concrete media cells are assembled: a content view, an
 * optional progress bar, a framed card and sets of constraints. A subclass creates its card with
 * cardView or pictureView, adds its views, and only then activates the constraints, which are
 * returned inactive. On reload it fills in its own views and ends in finishReload, which resets
 * whatever a reused cell still carries. Value actions such as view and delete leave through
 * reportOutput to the delegate. installMediaCells registers the concrete classes by name.
 */
#include "Form/Cells/MediaCells/MediaFieldCell.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/CellSupportExtensions.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldCellClass.h"
#include "Form/Cells/FieldDropTarget.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/MediaCells/AudioCells.h"
#include "Form/Cells/MediaCells/MediaImageCell.h"
#include "Form/Cells/MediaCells/MediaLoaderCell.h"
#include "Form/Cells/MediaCells/MediaModernFileCells.h"
#include "Form/Cells/MediaCells/MediaModernImageCell.h"
#include "Form/Cells/MediaCells/MediaModernPlaceHolderCell.h"
#include "Form/Cells/MediaCells/MediaPlaceHolderCell.h"
#include "Form/Cells/MediaCells/MediaUnknownCell.h"
#include "Form/Cells/MediaCells/VideoCells.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/FileStringParser.h"
#include "Form/LiveForm/ViewModel/MediaFieldViewModelProtocol.h"

#include "Foundation/Data.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIProgressView.h"

#include <cstdio>

namespace plexora {

// The base is complete before a subclass's member initialisers run, so those may already call
// cardView and pictureView, which write m_card and m_cardBorder.
MediaFieldCell::MediaFieldCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier,
                               bool hasProgress)
    : FieldCell(style, reuseIdentifier) {
    m_mediaContentView = UIKit::UIView::make(UIKit::CGRect{});
    m_mediaContentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Without hasProgress the bar stays null. setProgress and debugAttributes test for that, but
    // progressBarConstraints and modernCardConstraints dereference it, so only a cell built with
    // hasProgress true may use those two.
    if (hasProgress) {
        m_progressView = UIKit::UIView::make<UIKit::UIProgressView>(UIKit::UIProgressViewStyle::bar);
        m_progressView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_progressView->setClipsToBounds(true);
        m_progressView->setHidden(true);
    }
    loaderImageView()->setTranslatesAutoresizingMaskIntoConstraints(false);
    errorLabel()->setTranslatesAutoresizingMaskIntoConstraints(false);
    FieldDropTarget::install(*this);
}

MediaFieldCell::~MediaFieldCell() = default;

const MediaFieldViewModelProtocol* MediaFieldCell::mediaViewModel() const {
    return viewModel().as<MediaFieldViewModelProtocol>();
}

void MediaFieldCell::setProgress(float progress) {
    if (!m_progressView) return;
    // The exact comparison works because -1 has an exact float form and is passed as a marker, not
    // computed. 0 is a real value: it shows an empty bar, and 0.4 shows the bar and animates it to
    // 0.4. The reset to 0 is not animated, so the next upload in a reused cell starts from empty
    // and not from the old fill.
    if (progress == -1) {
        m_progressView->setHidden(true);
        m_progressView->setProgress(0, false);
        return;
    }
    m_progressView->setHidden(false);
    m_progressView->setProgress(progress, true);
}

// Used by placeCard, and directly by cells that add their subviews in an order of their own.
void MediaFieldCell::makeAccessoryConstraints() {
    makeMessageLineConstraints(*errorLabel(), *m_mediaContentView);
    makeLoaderConstraints();
}

// The subviews go in before the constraints because UIKit can only activate a constraint between
// views that share an ancestor. The tooltip and the progress bar are not placed here; a cell that
// needs them adds them itself.
void MediaFieldCell::placeCard(const std::shared_ptr<UIKit::UIView>& card) {
    m_mediaContentView->addSubview(card);
    m_mediaContentView->addSubview(errorLabel());
    m_mediaContentView->addSubview(loaderImageView());
    makeAccessoryConstraints();
}

// The caller must have put the card, the remove button, the error label, the loader, the tooltip
// and the progress bar into one hierarchy before it activates the result. In a left-to-right
// layout the card ends at 15 + 310 = 325 points, so with a toolTipGap of 15 the tooltip cannot
// begin before 340.
std::vector<MediaFieldCell::ConstraintPtr> MediaFieldCell::modernCardConstraints(UIKit::UIView& card,
                                                                                 UIKit::UIView& remove,
                                                                                 double toolTipGap,
                                                                                 UIKit::UIView& shown) {
    const auto& content = m_mediaContentView;
    const auto& error = errorLabel();
    const auto& loader = loaderImageView();
    const auto& toolTip = toolTipButton();
    // The chain from the content's top through the card to the error label lets the card's height
    // drive the content's height. The loader takes its height from its width, so it collapses
    // completely when its hide constraint removes the width.
    return joinedConstraints({
        {card.topAnchor().constraintEqualTo(content->topAnchor(), 15),
         card.leadingAnchor().constraintEqualTo(content->leadingAnchor(), 15),
         card.trailingAnchor().constraintLessThanOrEqualTo(toolTip->leadingAnchor(), -toolTipGap),
         card.bottomAnchor().constraintEqualTo(error->topAnchor(), -15),
         card.widthAnchor().constraintEqualToConstant(310)},
        horizontalEdgesEqual(*error, shown, 5),
        {toolTip->topAnchor().constraintEqualTo(shown.topAnchor()),
         remove.topAnchor().constraintEqualTo(card.topAnchor()),
         remove.trailingAnchor().constraintEqualTo(card.trailingAnchor()),
         remove.heightAnchor().constraintEqualTo(remove.widthAnchor())},
        centersEqual(*loader, remove),
        {loader->heightAnchor().constraintEqualTo(loader->widthAnchor()),
         toolTip->trailingAnchor().constraintEqualTo(content->trailingAnchor())},
        progressBarConstraints(card),
    });
}

// The border width is read once, when the constraint is built, so the card must have been through
// frameCard first. With the width of 1 set there, the bar ends 1 point above the card's bottom; a
// later change of the border would not move it.
std::vector<MediaFieldCell::ConstraintPtr> MediaFieldCell::progressBarConstraints(UIKit::UIView& card) {
    return joinedConstraints({
        horizontalEdgesEqual(*m_progressView, card),
        {m_progressView->bottomAnchor().constraintEqualTo(card.bottomAnchor(), -card.layer().borderWidth())},
    });
}

// The icon's width is left to the caller, and the height follows it. The top and bottom limits are
// inequalities, so the taller of icon and text sets the least height of the card: a 72-point icon
// needs 20 + 72 + 20 = 112 points, while a text 100 points high needs 140.
std::vector<MediaFieldCell::ConstraintPtr> MediaFieldCell::modernFileRowConstraints(UIKit::UIView& card,
                                                                                    UIKit::UIView& icon,
                                                                                    UIKit::UIView& text) {
    return {
        icon.topAnchor().constraintGreaterThanOrEqualTo(card.topAnchor(), 20),
        icon.bottomAnchor().constraintLessThanOrEqualTo(card.bottomAnchor(), -20),
        icon.leadingAnchor().constraintEqualTo(card.leadingAnchor(), 20),
        icon.centerYAnchor().constraintEqualTo(card.centerYAnchor()),
        icon.heightAnchor().constraintEqualTo(icon.widthAnchor()),
        text.topAnchor().constraintGreaterThanOrEqualTo(card.topAnchor(), 20),
        text.leadingAnchor().constraintEqualTo(icon.trailingAnchor(), 20),
        text.trailingAnchor().constraintEqualTo(card.trailingAnchor(), -20),
        text.bottomAnchor().constraintLessThanOrEqualTo(card.bottomAnchor(), -20),
        text.centerYAnchor().constraintEqualTo(card.centerYAnchor()),
    };
}

// Name and line must be subviews of the text block. The vertical chain is closed at both ends, so
// the block gets its height from its labels: 17 and 15 points give 17 + 5 + 15 = 37.
std::vector<MediaFieldCell::ConstraintPtr> MediaFieldCell::nameOverLineConstraints(UIKit::UIView& text,
                                                                                   UIKit::UIView& name,
                                                                                   UIKit::UIView& line) {
    return joinedConstraints({
        {name.topAnchor().constraintEqualTo(text.topAnchor())},
        horizontalEdgesEqual(name, text),
        {line.topAnchor().constraintEqualTo(name.bottomAnchor(), 5)},
        horizontalEdgesEqual(line, text),
        {line.bottomAnchor().constraintEqualTo(text.bottomAnchor())},
    });
}

void MediaFieldCell::showPreview(const MediaFieldViewModelProtocol* media, UIKit::UIImageView& picture) {
    if (media && media->data && media->data->previewData)
        picture.setImage(UIKit::imageWithData(Foundation::Data(*media->data->previewData)));
}

// The casts drop fractions, so a picture of 120.5 by 80 points is listed as picture=120x80. With
// no picture set, nothing is added.
void MediaFieldCell::addPictureAttribute(std::vector<std::string>& attributes,
                                         const UIKit::UIImageView& picture) {
    if (const auto& shown = picture.image()) {
        const auto size = shown->size();
        attributes.push_back("picture=" + std::to_string(int(size.width)) + "x" +
                             std::to_string(int(size.height)));
    }
}

void MediaFieldCell::finishReload(const MediaFieldViewModelProtocol* media, UIKit::UIView& named) {
    // An empty identifier is written when the field has none; otherwise a reused cell would keep
    // that of the field it showed before.
    named.setAccessibilityIdentifier(accessibilityIdentifierText().value_or(""));
    setProgress(media ? media->progress : -1);
    updateSemanticContent();
}

void MediaFieldCell::reloadPicture(const MediaFieldViewModelProtocol* media, UIKit::UIImageView& picture) {
    showPreview(media, picture);
    finishReload(media, picture);
}

// The card is held weakly, since the subclass and the view tree own it, and the colour is kept for
// traitCollectionDidChange. A second call replaces the tracked card, and the first one's border
// would then no longer be refreshed.
void MediaFieldCell::frameCard(const std::shared_ptr<UIKit::UIView>& card,
                               const std::optional<UIKit::UIColor>& border, double cornerRadius) {
    card->setTranslatesAutoresizingMaskIntoConstraints(false);
    card->layer().setCornerRadius(cornerRadius);
    card->setClipsToBounds(true);
    card->layer().setBorderWidth(1);
    card->layer().setBorderColor(border);
    m_card = card;
    m_cardBorder = border;
}

std::shared_ptr<UIKit::UIView> MediaFieldCell::cardView(const std::optional<UIKit::UIColor>& border,
                                                        double cornerRadius) {
    auto card = UIKit::UIView::make<UIKit::UIView>();
    frameCard(card, border, cornerRadius);
    return card;
}

std::shared_ptr<UIKit::UIImageView> MediaFieldCell::pictureView(const std::optional<UIKit::UIColor>& border,
                                                                double cornerRadius,
                                                                UIKit::UIViewContentMode mode) {
    auto view = UIKit::UIView::make<UIKit::UIImageView>();
    frameCard(view, border, cornerRadius);
    view->setContentMode(mode);
    // UIImageView has user interaction switched off by default, so without this neither a tap nor
    // a context menu could start on the picture.
    view->setUserInteractionEnabled(true);
    return view;
}

void MediaFieldCell::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    FieldCell::traitCollectionDidChange(previous);
    // A layer's border colour does not follow a change of appearance by itself, as a view's own
    // colours do, so it is set again. The lock gives null when no card was framed or the card is
    // gone.
    if (auto card = m_card.lock()) card->layer().setBorderColor(m_cardBorder);
}

// Once data is present its name is returned as it stands; the source path is consulted only when
// there is no data at all.
std::optional<std::string> MediaFieldCell::fileName(const MediaFieldViewModelProtocol* media) {
    if (!media) return std::nullopt;
    if (media->data) return media->data->fileNameWithExtension;
    return FileStringParser::fileNameWithExtension(media->sourcePath());
}

// The error is cleared before the delegate is called, so an error the delegate sets during the
// call survives. It is cleared even when there is no delegate.
void MediaFieldCell::reportOutput(MediaOutputType type, const std::shared_ptr<UIKit::UIView>& anchor) {
    setError(std::nullopt);
    if (auto owner = delegate()) owner->mediaOutputTapped(viewModel(), type, anchor);
}

// Static, so it can be handed to the button helper as a plain function without capturing a cell.
void MediaFieldCell::removeButtonTapped(UIKit::UIButton& sender) {
    // The button lives in the cell, so it finds the cell through its superviews.
    MediaFieldCell* cell = nullptr;
    // The walk ends at the nearest MediaFieldCell or at the top of the tree. Other views on the
    // way, such as the content view, fail the cast and are passed over.
    for (auto* view = sender.superview(); view && !cell; view = view->superview())
        cell = dynamic_cast<MediaFieldCell*>(view);
    if (!cell) return;
    const auto& field = cell->viewModel();
    // A disabled field gets its alert and returns before reportOutput, so nothing is deleted and
    // an error already showing stays. Without a delegate the alert falls back to the compact view
    // mode.
    if (field && field->shouldDisableDisplay()) {
        auto owner = cell->delegate();
        cell->showDisabledFieldAlert(field, owner.get(), owner ? owner->viewMode() : FormViewMode::compact);
        return;
    }
    // A button without an image view serves as the anchor itself.
    auto* glyph = sender.imageView();
    cell->reportOutput(MediaOutputType::delete_, glyph ? glyph->sharedView() : sender.sharedView());
}

// Modern cards centre the loader on the remove button, so the two would overlap if both were
// visible. hideLoader must undo exactly this.
void MediaFieldCell::showLoader() {
    if (auto* button = removeButtonView()) button->setHidden(true);
    FieldCell::showLoader();
}

void MediaFieldCell::hideLoader() {
    if (auto* button = removeButtonView()) button->setHidden(false);
    FieldCell::hideLoader();
}

// Restores both things disable can change, opacity and label colour. Neither method calls the
// FieldCell version, so a new disabled effect has to be added to both.
void MediaFieldCell::enable() {
    if (auto* view = dimmedView()) view->setAlpha(1.0);
    if (auto* label = dimmedLabel()) label->setTextColor(FormColorConstants::textColor());
    updateAccessoryColor();
}

void MediaFieldCell::disable() {
    // In the special mode the media view keeps full opacity, and the state shows only in the
    // colours; in any other mode it drops to 0.4.
    const bool special = disableMode() == DisableMode::special;
    if (auto* view = dimmedView()) view->setAlpha(special ? 1.0 : 0.4);
    if (auto* label = dimmedLabel())
        label->setTextColor(FormColorConstants::disabledTextColor(disableMode()));
    updateAccessoryColor();
}

void MediaFieldCell::updateSemanticContent() {
    errorLabel()->setTextAlignment(leftAlignment());
}

// MediaModernFileCell overrides this to report a view action instead of a plain tap.
void MediaFieldCell::focusEnabled() {
    reportTap();
}

std::vector<std::string> MediaFieldCell::debugAttributes() const {
    auto attributes = FieldCell::debugAttributes();
    if (error()) attributes.push_back("error=" + *error());
    // Progress is listed only while the bar is visible, rounded to two decimals: 0.456 becomes
    // progress=0.46.
    if (m_progressView && !m_progressView->isHidden()) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", m_progressView->progress());
        attributes.push_back(std::string("progress=") + text);
    }
    return attributes;
}

// The names are written out by hand, so renaming a class leaves its registered name as it was, and
// a new media cell needs a line here. MediaModernFileCell has none because it serves as a base for
// classes that do.
void installMediaCells() {
    FieldCellClasses::install(CellClass::of<MediaImageCell>("MediaImageCell"));
    FieldCellClasses::install(CellClass::of<MediaModernImageCell>("MediaModernImageCell"));
    FieldCellClasses::install(CellClass::of<MediaModernSignatureCell>("MediaModernSignatureCell"));
    FieldCellClasses::install(CellClass::of<MediaUnknownCell>("MediaUnknownCell"));
    FieldCellClasses::install(CellClass::of<MediaModernUnknownCell>("MediaModernUnknownCell"));
    FieldCellClasses::install(CellClass::of<MediaModernFileUploadCell>("MediaModernFileUploadCell"));
    FieldCellClasses::install(CellClass::of<MediaModernPlaceHolderCell>("MediaModernPlaceHolderCell"));
    FieldCellClasses::install(CellClass::of<MediaLoaderCell>("MediaLoaderCell"));
    FieldCellClasses::install(CellClass::of<MediaPlaceHolderCell>("MediaPlaceHolderCell"));
    FieldCellClasses::install(CellClass::of<AudioCell>("AudioCell"));
    FieldCellClasses::install(CellClass::of<AudioModernCell>("AudioModernCell"));
    FieldCellClasses::install(CellClass::of<VideoCell>("VideoCell"));
    FieldCellClasses::install(CellClass::of<VideoModernCell>("VideoModernCell"));
}

}  // namespace plexora
