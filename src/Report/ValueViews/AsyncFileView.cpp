/*
 * Shows a file value as an icon with a prompt, or on a tablet as a video frame, and leads the user
 * from download to preview. Data arrives from the cache, a download or setData(); each path fills
 * m_loaded, sets m_state to dataLoaded and calls updateForState(), in that order, before telling
 * the owner. updateForState() redraws from those fields and also sets or clears m_data, which
 * decides whether a tap may open the preview. Binding a new value drops a running download first,
 * so a reused view does not show the earlier file.
 */
#include "Report/ValueViews/AsyncFileView.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/UIDevice+Idiom.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ReportLoading/ReportServicePromises.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/Cacher.h"

#include "AVFoundation/AVAsset.h"
#include "Foundation/StringUtils.h"
#include "Foundation/URL.h"
#include "Promise/Promise.h"
#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <cmath>
#include <cstdio>

namespace plexora {

namespace RR = RIRavaRodidirov;
namespace Key = UIKit::NSAttributedStringKey;

AsyncFileViewDelegate::~AsyncFileViewDelegate() = default;

namespace {

// The file on the device a URL names: a file URL or a bare path. Remote
// addresses have none, and the players open only local files.
std::optional<std::string> localFilePath(const std::string& url) {
    // The emptiness test has to come first, as front() on an empty string is undefined. "/a/b.mp4"
    // is returned as it stands, a file URL yields its path, and a web address or text that does
    // not parse yields nothing.
    if (!url.empty() && url.front() == '/') return url;
    if (auto parsed = Foundation::URL::make(url); parsed && parsed->isFileURL()) return parsed->path();
    return std::nullopt;
}

}  // namespace

// A static function object shared by all views, so replacing it affects each of them.
// updateForState() checks that it is set before calling, so it may also be left empty, which
// counts as an unknown duration.
std::function<std::optional<double>(const std::string&)> AsyncFileView::mediaDuration =
    [](const std::string& url) -> std::optional<double> {
    const auto path = localFilePath(url);
    return path ? AVFoundation::duration(*path) : std::nullopt;
};

// The frame half a second in, turned the way the video is shown.
std::function<std::shared_ptr<UIKit::UIImage>(const std::string&)> AsyncFileView::videoFrame =
    [](const std::string& url) -> std::shared_ptr<UIKit::UIImage> {
    const auto path = localFilePath(url);
    return path ? AVFoundation::thumbnail(*path, 0.5) : nullptr;
};

namespace {

UIKit::Attributes primaryStyle(const UIKit::UIColor& tint) {
    return {{std::string(Key::font), FontManager::shared().customFont(14, UIKit::UIFontWeight::medium)},
            {std::string(Key::foregroundColor), tint}};
}

UIKit::Attributes secondaryStyle() {
    UIKit::Attributes style{{std::string(Key::font), FontManager::shared().customFont(10, UIKit::UIFontWeight::medium)}};
    // The label colour is optional. Without one the style carries no colour entry, and the text is
    // drawn in the default colour of attributed text.
    if (const auto& label = ColorConstants::label())
        style[std::string(Key::foregroundColor)] = label->withAlphaComponent(0.5);
    return style;
}

UIKit::NSParagraphStyle paragraphStyle() {
    UIKit::NSParagraphStyle paragraph;
    paragraph.minimumLineHeight = 16;
    // The side is set outright from the layout direction of the app, so the prompt stays next to
    // the icon, which the leading anchors put on that side.
    paragraph.alignment = appLayoutIsRightToLeft() ? UIKit::NSTextAlignment::right : UIKit::NSTextAlignment::left;
    return paragraph;
}

// Primary line, then an optional secondary line, the paragraph style over all.
UIKit::NSAttributedString prompt(const std::string& primary, const std::optional<std::string>& secondary,
                                 const UIKit::UIColor& tint) {
    UIKit::NSMutableAttributedString text(primary, primaryStyle(tint));
    // Tests for presence, not for content: an empty but present string still adds the line break
    // and so an empty second line. labelTextOf() turns empty text into nullopt to avoid that.
    if (secondary) {
        text.append(UIKit::NSAttributedString("\n", primaryStyle(tint)));
        text.append(UIKit::NSAttributedString(*secondary, secondaryStyle()));
    }
    // Has to follow the appends, because the range is taken from the text as it is now; set
    // earlier, it would cover the primary line alone.
    text.addAttribute(Key::paragraphStyle, paragraphStyle(), text.fullRange());
    return text;
}

// The prompt on the label, and spoken whole: the label may cut the name short.
void showPrompt(UIKit::UILabel& label, const std::string& primary,
                const std::optional<std::string>& secondary, const UIKit::UIColor& tint) {
    label.setAttributedText(prompt(primary, secondary, tint));
    // An empty secondary line is left out of the spoken text, so it does not end in a stray comma.
    label.setAccessibilityLabel(secondary && !secondary->empty() ? primary + ", " + *secondary : primary);
}

std::optional<std::string> labelTextOf(const std::optional<RR::Reports::FileValue>& file) {
    if (file && file->labelText && !file->labelText->empty()) return file->labelText;
    return std::nullopt;
}

}  // namespace

// Drops everything up to and including the first underscore and keeps later ones:
// "17_site_plan.pdf" becomes "site_plan.pdf". A name without an underscore comes back unchanged,
// while "17_" gives an empty string.
std::string AsyncFileView::displayFileName(const std::string& fileName) {
    auto parts = Foundation::Strings::componentsSeparatedBy(fileName, "_");
    if (parts.size() < 2) return fileName;
    std::string out;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (i > 1) out += "_";
        out += parts[i];
    }
    return out;
}

std::optional<std::string> AsyncFileView::durationText(double seconds) {
    // NaN and infinity have to be turned away before the cast below, since converting them to long
    // is undefined. Negative lengths count as unknown too.
    if (!std::isfinite(seconds) || seconds < 0) return std::nullopt;
    // Rounds up before the format is chosen, so 0.2 seconds reads "00:01" rather than "00:00", and
    // 3599.5 becomes 3600 and reads "1:00:00" instead of "60:00". A length of 3725 seconds gives 1
    // hour, 125 / 60 = 2 minutes and 5 seconds, "1:02:05".
    const long total = long(std::ceil(seconds));
    char buffer[32];
    if (total < 3600) {
        std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", total / 60, total % 60);
    } else {
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", total / 3600, (total % 3600) / 60, total % 60);
    }
    return std::string(buffer);
}

AsyncFileView::AsyncFileView(UIKit::CGRect frame)
    : UIView(frame),
      m_activityIndicatorView(
          UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::medium)),
      m_iconBgView(UIView::make<UIKit::UIView>()),
      m_iconView(UIView::make<UIKit::UIImageView>()),
      m_descriptionView(UIView::make<UIKit::UIView>()),
      m_stateDescriptionLabel(UIView::make<UIKit::UILabel>()),
      m_videoThumbnailView(UIView::make<UIKit::UIImageView>()),
      m_videoPlayIcon(UIView::make<UIKit::UIImageView>()),
      m_videoTimeStamp(UIView::make<UIKit::UILabel>()),
      m_gradientLayer(UIKit::CAGradientLayer::layer()) {
    m_activityIndicatorView->setHidesWhenStopped(true);
    m_iconView->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    m_iconView->setUserInteractionEnabled(false);
    m_iconBgView->setUserInteractionEnabled(false);
    m_descriptionView->setUserInteractionEnabled(false);
    m_stateDescriptionLabel->setNumberOfLines(2);
    // A long name keeps its start and its extension; the name is spoken whole.
    m_stateDescriptionLabel->setLineBreakMode(UIKit::NSLineBreakMode::byTruncatingMiddle);
    m_stateDescriptionLabel->setUserInteractionEnabled(false);
    m_videoThumbnailView->setContentMode(UIKit::UIViewContentMode::scaleAspectFill);
    m_videoThumbnailView->setHidden(true);
    // If the asset is missing, the icon view simply stays without an image.
    if (auto play = templateImage(SharedAssets::icPlay)) m_videoPlayIcon->setImage(play);
    m_videoPlayIcon->setTintColor(UIKit::UIColor::white());
    m_videoPlayIcon->setContentMode(UIKit::UIViewContentMode::scaleAspectFill);
    m_videoTimeStamp->setTextColor(UIKit::UIColor::white());
    m_videoTimeStamp->setFont(FontManager::shared().customFont(14, UIKit::UIFontWeight::regular));
    m_videoTimeStamp->setNumberOfLines(1);
    m_videoTimeStamp->setUserInteractionEnabled(false);
    // Runs from clear at the top to black at the bottom, the default direction of a gradient
    // layer, so the white play icon and time stay readable on a bright frame.
    m_gradientLayer->colors = {UIKit::UIColor::clear(), UIKit::UIColor::black()};

    const bool tablet = isPadIdiom();
    layer().setBorderWidth(1);
    layer().setBorderColor(ReportColor::FileView::border());
    // A tablet shows one rounded box around the whole view; elsewhere the icon gets a bordered,
    // filled square of its own inside the outer border.
    if (tablet) {
        layer().setCornerRadius(5);
        setClipsToBounds(true);
    } else {
        m_iconBgView->setBackgroundColor(ReportColor::FileView::bg());
        m_iconBgView->layer().setBorderWidth(1);
        m_iconBgView->layer().setBorderColor(ReportColor::FileView::border());
    }
    addSubview(m_iconBgView);
    m_iconBgView->addSubview(m_iconView);
    addSubview(m_descriptionView);
    m_descriptionView->addSubview(m_stateDescriptionLabel);
    // Added after the icon and text areas, so that it lies over both when a video frame is shown.
    addSubview(m_videoThumbnailView);
    m_videoThumbnailView->addSubview(m_videoPlayIcon);
    m_videoThumbnailView->addSubview(m_videoTimeStamp);
    (tablet ? m_iconBgView : m_descriptionView)->addSubview(m_activityIndicatorView);

    // Two pairs of an action and its condition: the first downloads, the second opens the preview.
    // The conditions do not overlap, because m_data is empty in downloadMode. After a failure
    // neither holds. The lambdas may use a plain this, since m_taps is a member of the view.
    m_taps.emplace(*this,
                   ValueTaps::Tap{[this] { downloadAndSetData(); },
                                  [this] { return m_state == Kind::downloadMode && !m_download.running(); }},
                   ValueTaps::Tap{[this] {
                                      if (m_data)
                                          if (auto owner = delegate())
                                              owner->asyncFileViewShowPreview(*this, *m_data);
                                  },
                                  [this] { return m_data.has_value(); }});
    setupConstraints();
}

AsyncFileView::~AsyncFileView() = default;

void AsyncFileView::setupConstraints() {
    const bool tablet = isPadIdiom();
    setTranslatesAutoresizingMaskIntoConstraints(false);
    for (UIKit::UIView* v : std::initializer_list<UIKit::UIView*>{m_iconBgView.get(), m_iconView.get(),
                                                                  m_descriptionView.get(),
                                                                  m_stateDescriptionLabel.get(), m_videoPlayIcon.get(),
                                                                  m_videoTimeStamp.get()})
        v->setTranslatesAutoresizingMaskIntoConstraints(false);
    centerToSuperView(*m_activityIndicatorView);
    fillSuperView(*m_videoThumbnailView);
    auto& bg = *m_iconBgView;
    auto& icon = *m_iconView;
    auto& text = *m_descriptionView;
    auto& label = *m_stateDescriptionLabel;
    auto& play = *m_videoPlayIcon;
    auto& stamp = *m_videoTimeStamp;
    auto& thumb = *m_videoThumbnailView;
    // On a phone the view is 70 high, so the icon square is 70 by 70 with a 40-point icon; at a
    // width of 300 the text area gets 230 and the label, 10 in from each side, 210. On a tablet
    // the height is 100, the icon 60, and the label starts right at the edge of the square. The
    // label is centred and may grow to within 5 of the top and bottom.
    activateConstraints({verticalEdgesEqual(bg, *this),
                         centersEqual(icon, bg),
                         verticalEdgesEqual(text, bg),
                         horizontalEdgesEqual(label, text, tablet ? 0 : 10, 10),
                         sizeEqualToConstant(play, {18, 18}),
                         verticalEdgesEqual(stamp, play),
                         {heightAnchor().constraintEqualToConstant(tablet ? 100 : 70),
                          bg.leadingAnchor().constraintEqualTo(leadingAnchor()),
                          bg.widthAnchor().constraintEqualTo(bg.heightAnchor()),
                          icon.heightAnchor().constraintEqualToConstant(tablet ? 60 : 40),
                          icon.widthAnchor().constraintEqualTo(icon.heightAnchor()),
                          text.leadingAnchor().constraintEqualTo(bg.trailingAnchor()),
                          text.trailingAnchor().constraintEqualTo(trailingAnchor()),
                          label.centerYAnchor().constraintEqualTo(text.centerYAnchor()),
                          label.topAnchor().constraintGreaterThanOrEqualTo(text.topAnchor(), 5),
                          label.bottomAnchor().constraintLessThanOrEqualTo(text.bottomAnchor(), -5),
                          play.leadingAnchor().constraintEqualTo(thumb.leadingAnchor(), 10),
                          play.bottomAnchor().constraintEqualTo(thumb.bottomAnchor(), -10),
                          stamp.leadingAnchor().constraintEqualTo(play.trailingAnchor(), 10),
                          stamp.trailingAnchor().constraintEqualTo(thumb.trailingAnchor(), -10)}});
}

void AsyncFileView::setIcon(std::shared_ptr<UIKit::UIImage> image) {
    m_icon = std::move(image);
    // Template mode makes the icon take the tint colour of the view. m_icon keeps the image as it
    // was passed in.
    m_iconView->setImage(m_icon ? m_icon->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate) : nullptr);
}

// Starts by undoing whatever an earlier call or prepareForDownloading() hid, then lets the state
// hide or fill what it needs. It does not change m_state, so it can be called again for the same
// state.
void AsyncFileView::updateForState() {
    m_videoThumbnailView->setImage(nullptr);
    m_videoThumbnailView->setHidden(true);
    m_iconBgView->setHidden(false);
    m_iconView->setHidden(false);
    m_descriptionView->setHidden(false);
    const auto tint = tintColor();
    switch (m_state) {
        case Kind::dataLoaded: {
            // m_loaded is dereferenced without a test: whoever sets dataLoaded must have filled it
            // before. Copying to m_data here is what allows the preview tap.
            m_data = m_loaded->data;
            const auto& url = m_loaded->url;
            // Data can arrive through setData() without a file value; there is then no type or
            // name to go by, so the prompt is just the word for opening. The break leaves the
            // switch.
            if (!m_fileValue) {
                showPrompt(*m_stateDescriptionLabel, KQLocalizedString("ui.label.open"), std::nullopt, tint);
                break;
            }
            const bool video = m_fileValue->fileType == RR::Reports::FileValue::FileType::video;
            // The frame is fetched for videos on a tablet only. On a phone, or when no frame can
            // be read, the code falls to the text prompts below.
            auto frame = video && isPadIdiom() && videoFrame ? videoFrame(url) : nullptr;
            auto duration = mediaDuration ? mediaDuration(url) : std::nullopt;
            auto durationLabel = duration ? durationText(*duration) : std::nullopt;
            if (frame) {
                m_videoThumbnailView->setHidden(false);
                m_iconBgView->setHidden(true);
                m_descriptionView->setHidden(true);
                // Both are hidden first because they may be left over from an earlier video; they
                // come back only if this one has a known duration.
                m_videoTimeStamp->setHidden(true);
                m_videoPlayIcon->setHidden(true);
                m_videoThumbnailView->setImage(frame);
                // A sublayer does not follow Auto Layout, so its frame is copied by hand from the
                // thumbnail view.
                m_gradientLayer->setFrame(m_videoThumbnailView->frame());
                // Index 0 keeps the gradient beneath the play icon and the time. Inserting the
                // same layer again moves it and does not add a second one.
                m_videoThumbnailView->layer().insertSublayer(m_gradientLayer, 0);
                if (durationLabel) {
                    m_videoTimeStamp->setHidden(false);
                    m_videoPlayIcon->setHidden(false);
                    m_videoTimeStamp->setText(*durationLabel);
                }
            } else if (!m_fileValue->isMediaFile()) {
                showPrompt(*m_stateDescriptionLabel, KQLocalizedString("ui.label.open"),
                           displayFileName(m_fileValue->fileName), tint);
            } else {
                // Reached by media files without a frame: audio, video on a phone, or a video
                // whose frame could not be read. With an unknown duration the prompt has one line.
                showPrompt(*m_stateDescriptionLabel, KQLocalizedString("ui.label.play"), durationLabel, tint);
            }
            break;
        }
        case Kind::downloadMode:
            // Closes the preview tap for the old file. m_loaded is left as it is, so test m_state
            // or m_data, not m_loaded, to learn whether data is ready.
            m_data.reset();
            showPrompt(*m_stateDescriptionLabel, KQLocalizedString("ui.label.download"),
                       labelTextOf(m_fileValue), tint);
            break;
        case Kind::downloadFailed:
            m_data.reset();
            // Bypasses showPrompt() because the error uses the muted secondary style instead of
            // the tint; the spoken label therefore has to be set separately.
            m_stateDescriptionLabel->setAttributedText(
                UIKit::NSAttributedString(KQLocalizedString("commonerror.erroroccured"), secondaryStyle()));
            m_stateDescriptionLabel->setAccessibilityLabel(KQLocalizedString("commonerror.erroroccured"));
            break;
    }
}

void AsyncFileView::setFileValue(const RR::Reports::FileValue& fileValue) {
    m_fileValue = fileValue;
    // A download still running belonged to the previous value of a reused view.
    m_download.rebind();
    m_state = Kind::downloadMode;
    updateForState();
    // With confirmation asked for, only the cache is tried and a miss leaves the download prompt
    // for the user to tap. Otherwise the download starts at once, which works because rebind() has
    // already dropped the previous one.
    if (m_downloadOnConfirmation) {
        loadFromCacheAndSetData();
    } else {
        downloadAndSetData();
    }
}

// Takes data the caller already has. The url should name a local file if a duration or a video
// frame is to be shown, as other addresses give neither.
void AsyncFileView::setData(const Foundation::Data& data, const std::string& url) {
    m_loaded = Loaded{data, url};
    m_state = Kind::dataLoaded;
    updateForState();
    if (auto owner = delegate()) owner->asyncFileViewDidFinishLoad(*this);
}

void AsyncFileView::loadFromCacheAndSetData() {
    if (!m_fileValue) return;
    auto bytes = RR::Cacher::shared().readData(m_fileValue->url);
    // A miss is silent: the state stays as it was and the owner is not called. Both the bytes and
    // the local file are required, the bytes for the preview and the file for the duration and
    // frame.
    if (!bytes) return;
    auto local = RR::Cacher::shared().fileUrl(m_fileValue->url);
    if (!local) return;
    m_loaded = Loaded{*bytes, *local};
    m_state = Kind::dataLoaded;
    updateForState();
    if (auto owner = delegate()) owner->asyncFileViewDidFinishLoad(*this);
}

void AsyncFileView::prepareForDownloading() {
    // The spinner sits in the icon square on a tablet and in the text area on a phone. So a tablet
    // hides the icon and writes its progress text, while a phone keeps the icon and empties the
    // text, spoken label included.
    if (isPadIdiom()) {
        showPrompt(*m_stateDescriptionLabel, KQLocalizedString("report.action.downloading") + "...",
                   labelTextOf(m_fileValue), ColorConstants::label().value_or(UIKit::UIColor::black()));
        m_iconView->setHidden(true);
    } else {
        m_stateDescriptionLabel->setText(std::string());
        m_stateDescriptionLabel->setAccessibilityLabel(std::string());
        m_iconView->setHidden(false);
    }
    m_download.begin();
}

void AsyncFileView::downloadAndSetData() {
    // A second call during a download does nothing, so a repeated tap does not start another one.
    if (!m_fileValue || m_download.running()) return;
    prepareForDownloading();
    if (auto owner = delegate()) owner->asyncFileViewDidStartLoad(*this);
    // Holds the view until the download settles, so it is still there for the callbacks. The view
    // has to be owned by a shared pointer by now.
    auto self = std::static_pointer_cast<AsyncFileView>(sharedView());
    // A copy, so the callback looks up the cached file by the address that was requested, whatever
    // m_fileValue holds by then.
    const auto file = *m_fileValue;
    m_download.track(
        ReportServicePromises::downloadMedia(file.url, file.downloadProperties),
        [self, file](const Foundation::Data& bytes) {
            // Without a cached file the original address stands in. For a web address
            // localFilePath() then finds nothing, so a media file gets the play prompt without a
            // duration, but its bytes can still be previewed.
            auto local = RR::Cacher::shared().fileUrl(file.url).value_or(file.url);
            self->m_loaded = Loaded{bytes, local};
            self->m_state = Kind::dataLoaded;
            self->updateForState();
            if (auto owner = self->delegate()) owner->asyncFileViewDidFinishLoad(*self);
        },
        [self](const Base::Error& error) {
            self->m_state = Kind::downloadFailed;
            self->updateForState();
            if (auto owner = self->delegate()) owner->asyncFileViewDidFailLoad(*self, error);
        });
}

void AsyncFileView::setEditing(bool editing) {
    // m_taps is filled in the constructor, so it can be used here without a test.
    m_taps->setEditing(editing);
}

bool AsyncFileView::brokenFile() const {
    return m_state == Kind::downloadFailed;
}

void AsyncFileView::tintColorDidChange() {
    UIView::tintColorDidChange();
    // The tint is written into the attributed text when the prompt is built, so a new tint shows
    // only after the prompt is built again.
    updateForState();
}

}  // namespace plexora
