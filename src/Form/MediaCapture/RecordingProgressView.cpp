#include "Form/MediaCapture/RecordingProgressView.h"

#include "Extensions/UIView+Layout.h"
#include "Form/Cells/FormColorConstants.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Foundation/Timer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"

#include <cstdio>
#include <numbers>

namespace plexora {

namespace {

std::shared_ptr<UIKit::UILabel> progressLabel(std::string text, UIKit::CGFloat size,
                                              UIKit::UIFontWeight weight,
                                              std::optional<UIKit::UIColor> color) {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setText(std::move(text));
    label->setFont(FontManager::shared().customFont(size, weight));
    label->setTextColor(std::move(color));
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

std::string elapsedText(int min, int second) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", min, second);
    return text;
}

}  // namespace

RecordingProgressView::RecordingProgressView(UIKit::CGFloat height, RecordLimit recordLimit)
    : m_recordLimit(recordLimit) {
    configure(height);
}

RecordingProgressView::~RecordingProgressView() {
    if (countDownTimer) countDownTimer->invalidate();
}

void RecordingProgressView::configure(UIKit::CGFloat height) {
    const auto countDownColor = FormAudioColorConstants::countDownTextColor();
    setBackgroundColor(FormAudioColorConstants::backgroundColor());
    setClipsToBounds(true);
    layer().setCornerRadius(height / 2);

    m_innerView = UIKit::UIView::make();
    m_innerView->setBackgroundColor(FormAudioColorConstants::innerViewBackgroundColor());
    m_innerView->setClipsToBounds(true);
    m_innerView->layer().setCornerRadius((height - 8) / 2);
    m_innerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_countDownLabel = progressLabel("3", 64, UIKit::UIFontWeight::semibold, countDownColor);
    m_countDownStartLabel = progressLabel(KQLocalizedString("form.audio.recording"), 12,
                                          UIKit::UIFontWeight::medium, countDownColor);
    m_countDownStartLabel->setNumberOfLines(0);
    m_timeUnitLabel = progressLabel(KQLocalizedString("form.audio.seconds"), 12, UIKit::UIFontWeight::medium,
                                    countDownColor);
    m_timeUnitLabel->setNumberOfLines(0);
    m_timerLabel = progressLabel("00:00", 64, UIKit::UIFontWeight::semibold, tintColor());
    m_timeElaspedLabel = progressLabel(KQLocalizedString("form.audio.timeelapsed"), 12,
                                       UIKit::UIFontWeight::medium, std::nullopt);
    m_timeElaspedLabel->setNumberOfLines(0);

    addSubview(m_countDownLabel);
    addSubview(m_countDownStartLabel);
    addSubview(m_timeUnitLabel);
    addSubview(m_innerView);
    m_innerView->addSubview(m_timerLabel);
    m_innerView->addSubview(m_timeElaspedLabel);

    const auto& count = *m_countDownLabel;
    const auto& inner = *m_innerView;
    const auto& timer = *m_timerLabel;
    activateConstraints(
        {{heightAnchor().constraintEqualToConstant(height), widthAnchor().constraintEqualTo(heightAnchor())},
         centersEqual(count, *this),
         {count.leadingAnchor().constraintGreaterThanOrEqualTo(leadingAnchor()),
          m_countDownStartLabel->centerXAnchor().constraintEqualTo(count.centerXAnchor()),
          m_countDownStartLabel->leadingAnchor().constraintEqualTo(count.leadingAnchor()),
          m_countDownStartLabel->topAnchor().constraintGreaterThanOrEqualTo(topAnchor()),
          count.topAnchor().constraintEqualTo(m_countDownStartLabel->bottomAnchor(), 5),
          m_timeUnitLabel->centerXAnchor().constraintEqualTo(count.centerXAnchor()),
          m_timeUnitLabel->leadingAnchor().constraintEqualTo(count.leadingAnchor()),
          m_timeUnitLabel->topAnchor().constraintEqualTo(count.bottomAnchor(), 5),
          m_timeUnitLabel->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor())},
         centersEqual(inner, *this),
         {inner.widthAnchor().constraintEqualTo(widthAnchor(), 1, -8),
          inner.heightAnchor().constraintEqualTo(heightAnchor(), 1, -8)},
         centersEqual(timer, inner),
         {timer.leadingAnchor().constraintGreaterThanOrEqualTo(inner.leadingAnchor()),
          timer.bottomAnchor().constraintLessThanOrEqualTo(inner.bottomAnchor()),
          m_timeElaspedLabel->centerXAnchor().constraintEqualTo(timer.centerXAnchor()),
          m_timeElaspedLabel->leadingAnchor().constraintEqualTo(timer.leadingAnchor()),
          m_timeElaspedLabel->topAnchor().constraintGreaterThanOrEqualTo(inner.topAnchor()),
          timer.topAnchor().constraintEqualTo(m_timeElaspedLabel->bottomAnchor(), 5)}});

    m_progressLayer = UIKit::CAShapeLayer::layer();
    m_progressLayer->setLineWidth(4);
    m_progressLayer->setFillColor(UIKit::UIColor::clear());
    m_progressLayer->setStrokeColor(tintColor());
    m_progressLayer->setStrokeEnd(0);
    m_progressLayer->setLineCap(UIKit::CAShapeLayerLineCap::round);
    m_progressLayer->setLineJoin(UIKit::CAShapeLayerLineJoin::round);
    m_progressLayer->setRasterizationScale(2 * UIKit::UIScreen::main().scale());
    // Hidden behind the countdown until recording starts.
    m_innerView->setTransform(UIKit::CGAffineTransform::makeScale(0, 0));
}

void RecordingProgressView::layoutSubviews() {
    UIView::layoutSubviews();
    const auto box = bounds();
    const UIKit::CGPoint centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    m_progressLayer->setPath(UIKit::UIBezierPath::arc(centre, frame().size.height / 2 - 2,
                                                      -std::numbers::pi / 2, 3 * std::numbers::pi / 2, true));
}

void RecordingProgressView::reduceCountDown(Foundation::Timer& timer) {
    --m_countDownDuration;
    m_countDownLabel->setText(std::to_string(m_countDownDuration));
    if (m_countDownDuration > 0) return;
    timer.invalidate();
    startRecording();
}

void RecordingProgressView::startRecording() {
    m_mode = Mode::recording;
    if (countDownCompletion) countDownCompletion();
    std::weak_ptr<RecordingProgressView> weak = std::static_pointer_cast<RecordingProgressView>(sharedView());
    UIKit::UIView::animate(
        0.2,
        Base::weakCallback(weak,
                           [](RecordingProgressView& self) {
                               self.m_innerView->setTransform(UIKit::CGAffineTransform::identity());
                           }),
        Base::weakCallback(
            weak, [](RecordingProgressView& self, bool) { self.layer().addSublayer(self.m_progressLayer); }));
}

void RecordingProgressView::set(int min, int second) {
    m_timerLabel->setText(elapsedText(min, second));
    const double limit = m_recordLimit.minutes * 60.0 + m_recordLimit.seconds;
    // No limit: the ring has nothing to fill towards.
    if (limit <= 0) return;
    const double fraction = (min * 60.0 + second) / limit;
    m_progressLayer->setStrokeEnd(fraction);
    if (fraction < 1.0 || m_mode == Mode::finished) return;
    m_mode = Mode::finished;
    std::weak_ptr<RecordingProgressView> weak = std::static_pointer_cast<RecordingProgressView>(sharedView());
    UIKit::UIView::animate(
        0.2, Base::weakCallback(weak, [](RecordingProgressView& self) { self.applyFinishedLook(); }));
}

void RecordingProgressView::applyFinishedLook() {
    applyFinishedColors();
    m_timeElaspedLabel->setText(KQLocalizedString("form.audio.complete"));
}

void RecordingProgressView::applyFinishedColors() {
    const auto tint = tintColor();
    m_innerView->setBackgroundColor(tint);
    setBackgroundColor(tint);
    m_timerLabel->setTextColor(FormAudioColorConstants::countDownTextColor());
    m_timeElaspedLabel->setTextColor(FormAudioColorConstants::countDownTextColor());
}

void RecordingProgressView::tintColorDidChange() {
    UIView::tintColorDidChange();
    if (!m_timerLabel) return;
    if (m_mode == Mode::finished) return applyFinishedColors();
    m_timerLabel->setTextColor(tintColor());
}

}  // namespace plexora
