/*
 * Builds and fills the two table cells that show an audio field's recording. Each constructor
 * creates its views, installs the context menu target on the box, adds the views and their
 * constraints, and calls buildDefaultLayout last. From then on reload() carries the data: it reads
 * the view model, writes texts and fonts, and ends in the base class's finishReload. The classic
 * cell handles tint and dimming itself, while the modern one names the views to dim through
 * dimmedView() and dimmedLabel().
 */
#include "Form/Cells/MediaCells/AudioCells.h"

#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/UIView+Layout.h"
#include "Form/Cells/DefaultLayoutHelper.h"
#include "Form/Cells/FieldContextMenuTarget.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/MediaCells/MediaModernButtonHelper.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/AudioViewModel.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIProgressView.h"

namespace plexora {

namespace {

// Points each label adds to the preferred text size.
constexpr double audioCaptionPoints = 11;
constexpr double audioLengthPoints = 13;
constexpr double audioModernNamePoints = 14;
constexpr double audioModernLengthPoints = 12;

// The size is worked out at the moment of the call: if preferredTextSize() gave 4, the classic
// length would get 4 + 13 = 17 points. A label keeps the font it was given, which is why both
// reload() methods ask again.
UIKit::UIFont audioCellFont(double added, UIKit::UIFontWeight weight) {
    return FontManager::shared().customFont(preferredTextSize() + added, weight);
}

std::shared_ptr<UIKit::UILabel> audioCellLabel(double added, UIKit::UIFontWeight weight) {
    return DefaultLayoutHelper::wrappingLabel(audioCellFont(added, weight));
}

std::shared_ptr<UIKit::UIView> audioCellView() {
    auto view = UIKit::UIView::make<UIKit::UIView>();
    // Otherwise UIKit would turn the view's frame into constraints of its own, which would clash
    // with the ones activated later.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

std::shared_ptr<UIKit::UIImageView> audioCellGlyph(std::string_view name, UIKit::UIViewContentMode mode) {
    auto view = UIKit::UIView::make<UIKit::UIImageView>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Template rendering draws the image's shape in the view's tint colour, which is what lets
    // reloadColors() recolour the classic glyph. If the image is not found, the view stays empty
    // but still takes its place in the layout.
    if (auto image = UIKit::UIImage::named(name, frameworkBundle()))
        view->setImage(image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate));
    view->setContentMode(mode);
    return view;
}

void addAudioDebugTexts(std::vector<std::string>& attributes, const char* name, const UIKit::UILabel& label) {
    // An empty label adds no entry, so a cell without a recording yields no bare "length=".
    if (!label.text().empty()) attributes.push_back(std::string(name) + "=" + label.text());
}

}  // namespace

std::optional<std::string> recordedLengthText(const std::optional<RecordLimit>& length) {
    if (!length) return std::nullopt;
    // One zero part is enough, so a recording of 0 minutes and 0 seconds also takes the long form.
    // 0 and 45 returns here; 2 and 5 goes on to the short form.
    if (length->minutes == 0 || length->seconds == 0) return length->limitString();
    return length->shortLimitString();
}

// --- Classic ---------------------------------------------------------------------------------

AudioCell::AudioCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : MediaFieldCell(style, reuseIdentifier, true),
      m_audioBackGroundView(cardView(FormMediaColorConstants::mediaBorderColor(), 0)),
      m_audioImageContentView(audioCellView()),
      m_audioImageView(audioCellGlyph("ic_audio_preview", UIKit::UIViewContentMode::center)),
      m_verticalSeparator(audioCellView()),
      m_durationLabel(audioCellLabel(audioCaptionPoints, UIKit::UIFontWeight::medium)),
      m_durationInfoLabel(audioCellLabel(audioLengthPoints, UIKit::UIFontWeight::regular)) {
    FieldContextMenuTarget::install(*this, *m_audioBackGroundView);
    // The caption's text is fixed here; later reloads renew only its font and colour.
    m_durationLabel->setText("Duration:");
    m_audioImageContentView->setBackgroundColor(FormMediaColorConstants::audioBackgroundColor());
    m_verticalSeparator->setBackgroundColor(FormMediaColorConstants::mediaBorderColor());
    configureAudioContentView();
    buildDefaultLayout(TitleLayout::centred, InputAlignment::centred);
}

AudioCell::~AudioCell() = default;

// May be null, and reload() then shows an empty length.
const AudioViewModel* AudioCell::audioViewModel() const {
    return viewModel().as<AudioViewModel>();
}

// Lays the box out from the left: a 72-point square for the glyph, a 1-point line, then the texts
// after a gap of 15, so they start at 72 + 1 + 15 = 88. The caption ends 2.5 above the box's
// centre and the length starts 3 below that, 0.5 under the centre, which keeps the pair balanced
// around the middle.
void AudioCell::configureAudioContentView() {
    const auto& content = m_mediaContentView;
    const auto& box = m_audioBackGroundView;
    const auto& icon = m_audioImageContentView;
    placeCard(box);
    box->addSubview(icon);
    icon->addSubview(m_audioImageView);
    box->addSubview(m_verticalSeparator);
    box->addSubview(m_durationLabel);
    box->addSubview(m_durationInfoLabel);
    box->addSubview(m_progressView);

    // All views must be in the hierarchy by now: activating a constraint between views without a
    // common ancestor raises an exception.
    activateConstraints({
        compactCardConstraints(*content, *box, *errorLabel(), 15),
        {icon->widthAnchor().constraintEqualToConstant(72)},
        verticalEdgesEqual(*icon, *box),
        {icon->leadingAnchor().constraintEqualTo(box->leadingAnchor()),
         icon->heightAnchor().constraintEqualTo(icon->widthAnchor()),
         m_audioImageView->topAnchor().constraintGreaterThanOrEqualTo(icon->topAnchor()),
         m_audioImageView->leadingAnchor().constraintGreaterThanOrEqualTo(icon->leadingAnchor()),
         m_audioImageView->bottomAnchor().constraintLessThanOrEqualTo(icon->bottomAnchor()),
         m_audioImageView->trailingAnchor().constraintLessThanOrEqualTo(icon->trailingAnchor())},
        centersEqual(*m_audioImageView, *icon),
        {m_verticalSeparator->widthAnchor().constraintEqualToConstant(1)},
        verticalEdgesEqual(*m_verticalSeparator, *icon),
        {m_verticalSeparator->leadingAnchor().constraintEqualTo(icon->trailingAnchor()),
         m_durationLabel->topAnchor().constraintGreaterThanOrEqualTo(box->topAnchor(), 5),
         m_durationLabel->leadingAnchor().constraintEqualTo(m_verticalSeparator->trailingAnchor(), 15),
         m_durationLabel->trailingAnchor().constraintEqualTo(box->trailingAnchor(), -15),
         m_durationLabel->bottomAnchor().constraintEqualTo(box->centerYAnchor(), -2.5),
         m_durationInfoLabel->topAnchor().constraintEqualTo(m_durationLabel->bottomAnchor(), 3),
         m_durationInfoLabel->leadingAnchor().constraintEqualTo(m_verticalSeparator->trailingAnchor(), 15),
         m_durationInfoLabel->trailingAnchor().constraintEqualTo(box->trailingAnchor(), -15),
         m_durationInfoLabel->bottomAnchor().constraintLessThanOrEqualTo(box->bottomAnchor(), -5)},
        progressBarConstraints(*box),
    });
}

void AudioCell::reload() {
    const auto* audio = audioViewModel();
    const auto length = audio ? recordedLengthText(audio->recordedDuration) : std::nullopt;
    // Written even when there is no length, so that a reused cell does not keep the text of the
    // recording it showed before.
    m_durationInfoLabel->setText(length.value_or(""));
    m_durationInfoLabel->setFont(audioCellFont(audioLengthPoints, UIKit::UIFontWeight::regular));
    m_durationLabel->setFont(audioCellFont(audioCaptionPoints, UIKit::UIFontWeight::medium));
    reloadColors();
    finishReload(audio, *m_audioBackGroundView);
}

void AudioCell::reloadColors() {
    // A tint change can arrive before the cell has been given a field.
    if (!viewModel()) return;
    const auto tint = tintColor();
    // This also runs on tint changes, so without the test a new tint would overwrite the colour
    // that disable() gave the length.
    if (!viewModel()->shouldDisableDisplay()) m_durationInfoLabel->setTextColor(tint);
    m_audioImageView->setTintColor(tint);
    m_durationLabel->setTextColor(tint);
}

// Undoes the dimming of the glyph and caption. The length's colour is not touched here;
// reloadColors() sets it.
void AudioCell::enable() {
    m_audioImageView->setAlpha(1);
    m_durationLabel->setAlpha(1);
    updateAccessoryColor();
}

void AudioCell::disable() {
    // In special mode the glyph and caption stay at full alpha and only the length changes colour;
    // in other modes they also drop to 0.4.
    const bool special = disableMode() == DisableMode::special;
    m_audioImageView->setAlpha(special ? 1 : 0.4);
    m_durationLabel->setAlpha(special ? 1 : 0.4);
    m_durationInfoLabel->setTextColor(FormColorConstants::disabledTextColor(disableMode()));
    updateAccessoryColor();
}

void AudioCell::updateSemanticContent() {
    const auto alignment = leftAlignment();
    errorLabel()->setTextAlignment(alignment);
    m_durationInfoLabel->setTextAlignment(alignment);
    m_durationLabel->setTextAlignment(alignment);
}

void AudioCell::tintColorDidChange() {
    MediaFieldCell::tintColorDidChange();
    // These colours were set explicitly, and a view with its own tint no longer inherits its
    // parent's, so they must be set again.
    reloadColors();
}

std::vector<std::string> AudioCell::debugAttributes() const {
    auto attributes = MediaFieldCell::debugAttributes();
    addAudioDebugTexts(attributes, "length", *m_durationInfoLabel);
    return attributes;
}

// --- Modern ----------------------------------------------------------------------------------

AudioModernCell::AudioModernCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : MediaFieldCell(style, reuseIdentifier, true),
      m_audioBackGroundView(cardView(FormMediaColorConstants::mediaModernBorderColor(), 5)),
      m_audioImageView(audioCellGlyph("ic_audio_play", UIKit::UIViewContentMode::scaleAspectFit)),
      m_textContentView(audioCellView()),
      m_fileNameLabel(audioCellLabel(audioModernNamePoints, UIKit::UIFontWeight::regular)),
      m_durationLabel(audioCellLabel(audioModernLengthPoints, UIKit::UIFontWeight::regular)),
      m_removeButton(MediaModernButtonHelper::removeButton(MediaFieldCell::removeButtonTapped,
                                                           FormColorConstants::arrowTintColor())) {
    FieldContextMenuTarget::install(*this, *m_audioBackGroundView);
    // Set once, since this cell's length does not follow the tint.
    m_durationLabel->setTextColor(FormMediaColorConstants::audioModernDurationColor());
    configureAudioContentView();
    buildDefaultLayout(TitleLayout::centred, InputAlignment::centred);
}

AudioModernCell::~AudioModernCell() = default;

const AudioViewModel* AudioModernCell::audioViewModel() const {
    return viewModel().as<AudioViewModel>();
}

void AudioModernCell::configureAudioContentView() {
    const auto& content = m_mediaContentView;
    const auto& box = m_audioBackGroundView;
    const auto& texts = m_textContentView;
    const auto& remove = m_removeButton;
    placeCard(box);
    // The remove button and the tool tip button go into the content view beside the box, not
    // inside it, unlike the glyph and texts.
    content->addSubview(remove);
    content->addSubview(toolTipButton());
    box->addSubview(m_audioImageView);
    box->addSubview(texts);
    texts->addSubview(m_fileNameLabel);
    texts->addSubview(m_durationLabel);
    box->addSubview(m_progressView);

    auto layout = modernCardConstraints(*box, *remove, 15, *box);
    // Activated on its own, so it is not part of the list activated at the end.
    m_audioImageView->widthAnchor().constraintEqualToConstant(72)->setActive(true);
    // Both calls must return the same type for the braced list to compile. Its elements are const,
    // so the constraints are copied into the layout, not moved.
    for (auto&& part : {modernFileRowConstraints(*box, *m_audioImageView, *texts),
                        nameOverLineConstraints(*texts, *m_fileNameLabel, *m_durationLabel)})
        layout.insert(layout.end(), part.begin(), part.end());
    UIKit::NSLayoutConstraint::activate(layout);
}

void AudioModernCell::reload() {
    const auto* audio = audioViewModel();
    // The tests run left to right, so data is read only when a model exists; with either missing,
    // the name is cleared.
    m_fileNameLabel->setText(audio && audio->data ? audio->data->fileNameWithExtension : "");
    const auto length = audio ? recordedLengthText(audio->recordedDuration) : std::nullopt;
    m_durationLabel->setText(length.value_or(""));
    m_durationLabel->setFont(audioCellFont(audioModernLengthPoints, UIKit::UIFontWeight::regular));
    m_fileNameLabel->setFont(audioCellFont(audioModernNamePoints, UIKit::UIFontWeight::regular));
    finishReload(audio, *m_audioBackGroundView);
}

// The pointer does not pass ownership; the cell's own member keeps the glyph alive. AudioCell
// returns null from its version because its enable() and disable() set the alphas directly.
UIKit::UIView* AudioModernCell::dimmedView() const {
    return m_audioImageView.get();
}

void AudioModernCell::updateSemanticContent() {
    const auto alignment = leftAlignment();
    errorLabel()->setTextAlignment(alignment);
    m_fileNameLabel->setTextAlignment(alignment);
    m_durationLabel->setTextAlignment(alignment);
}

void AudioModernCell::focusEnabled() {
    // The box goes along with the request as the view it concerns.
    reportOutput(MediaOutputType::view, m_audioBackGroundView);
}

std::vector<std::string> AudioModernCell::debugAttributes() const {
    // The base class's entries come first, then the file name and the length, each left out while
    // its label is empty.
    auto attributes = MediaFieldCell::debugAttributes();
    addAudioDebugTexts(attributes, "file", *m_fileNameLabel);
    addAudioDebugTexts(attributes, "length", *m_durationLabel);
    return attributes;
}

}  // namespace plexora
