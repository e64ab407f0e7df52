#include "Form/MediaCapture/ResizableTextView.h"

#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIGestureRecognizer.h"

#include <algorithm>

namespace plexora {

namespace {

UIKit::UIFont annotationTextFont(TextSize size) {
    return FontManager::shared().customFont(rawValue(size), UIKit::UIFontWeight::regular);
}

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    });
}

}  // namespace

std::shared_ptr<ResizableTextView> ResizableTextView::make(UIKit::CGRect frame) {
    auto mark = std::make_shared<ResizableTextView>(frame);
    mark->configure();
    return mark;
}

ResizableTextView::ResizableTextView(UIKit::CGRect frame)
    : UIView(frame), Resizable(ImageAnnotationType::text()) {}

ResizableTextView::~ResizableTextView() = default;

const std::shared_ptr<UIKit::UITextView>& ResizableTextView::textView() {
    if (!m_textView) {
        m_textView = UIKit::UIView::make<UIKit::UITextView>();
        m_textView->setTextContainerInset({});
        m_textView->setBackgroundColor(UIKit::UIColor::clear());
        m_textView->setScrollEnabled(false);
        m_textView->setFont(annotationTextFont(fontSize()));
        m_textView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_textView->setTextColor(UIKit::UIColor::black());
    }
    return m_textView;
}

const std::shared_ptr<UIKit::CAShapeLayer>& ResizableTextView::dashLayer() {
    if (!m_dashLayer) {
        m_dashLayer = UIKit::CAShapeLayer::layer();
        m_dashLayer->setFillColor(std::nullopt);
        m_dashLayer->setStrokeColor(color(lineColor()));
        m_dashLayer->setLineDashPattern({4, 2});
        m_dashLayer->setPath(UIKit::UIBezierPath::rect({0, 0, frame().size.width, frame().size.height}));
    }
    return m_dashLayer;
}

void ResizableTextView::configure() {
    layer().addSublayer(dashLayer());
    const auto& text = textView();
    text->setDelegate(std::static_pointer_cast<ResizableTextView>(sharedView()));
    addSubview(text);
    text->becomeFirstResponder();
    activateConstraints({{text->leftAnchor().constraintEqualTo(leftAnchor(), inset),
                          text->rightAnchor().constraintEqualTo(rightAnchor(), -inset)},
                         verticalEdgesEqual(*text, *this, inset)});
    addGestureRecognizer(panGesture());
    addGestureRecognizer(tapGesture());
}

void ResizableTextView::layoutSubviews() {
    UIView::layoutSubviews();
    const auto size = bounds().size;
    dashLayer()->setPath(UIKit::UIBezierPath::rect({0, 0, size.width, size.height}));
}

void ResizableTextView::showColours() {
    const auto shown = color(lineColor());
    textView()->setTextColor(shown);
    dashLayer()->setStrokeColor(shown);
    setBackgroundColor(shown.withAlphaComponent(0.2));
}

void ResizableTextView::lineColorDidChange() {
    if (isSelected()) showColours();
}

void ResizableTextView::fontSizeDidChange() {
    textView()->setFont(annotationTextFont(fontSize()));
}

void ResizableTextView::selectionDidChange() {
    // Ending the edit may remove the box from the screen.
    auto keep = sharedView();
    if (isSelected()) {
        const auto shown = color(lineColor());
        dashLayer()->setStrokeColor(shown);
        setBackgroundColor(shown.withAlphaComponent(0.2));
    } else {
        dashLayer()->setStrokeColor(UIKit::UIColor::clear());
        setBackgroundColor(UIKit::UIColor::clear());
        textView()->resignFirstResponder();
    }
    tellSelection();
}

UIKit::CGSize ResizableTextView::maxPossibleTextViewSize() const {
    const auto f = frame();
    auto* onto = canvas();
    if (!onto) return f.size;
    const auto room = onto->frame().size;
    return {room.width - f.origin.x - 2 * inset - canvasMargin,
            room.height - f.origin.y - 2 * inset - canvasMargin};
}

std::optional<UIKit::CGRect> ResizableTextView::restrictionFrame() const {
    auto* onto = canvas();
    if (!onto) return std::nullopt;
    const auto size = onto->frame().size;
    return UIKit::CGRect{canvasMargin, canvasMargin, size.width - 2 * canvasMargin,
                         size.height - 2 * canvasMargin};
}

void ResizableTextView::tapped(UIKit::UITapGestureRecognizer&) {
    textView()->becomeFirstResponder();
}

void ResizableTextView::panned(UIKit::UIPanGestureRecognizer& pan) {
    using State = UIKit::UIGestureRecognizerState;
    switch (pan.state()) {
        case State::changed: {
            const auto t = pan.translation(this);
            const auto f = frame();
            UIKit::CGRect moved{f.origin.x + t.x, f.origin.y + t.y, f.size.width, f.size.height};
            if (auto limit = restrictionFrame()) {
                if (moved.minX() < limit->minX() || moved.maxX() > limit->maxX()) moved.origin.x = f.origin.x;
                if (moved.minY() < limit->minY() || moved.maxY() > limit->maxY()) moved.origin.y = f.origin.y;
            }
            setFrame(moved);
            pan.setTranslation({0, 0}, this);
            return;
        }
        case State::ended:
        case State::cancelled:
        case State::failed:
            if (textView()->isFirstResponder())
                if (auto owner = delegate.lock()) owner->scrollToVisible(frame());
            return;
        default:
            return;
    }
}

void ResizableTextView::textViewDidBeginEditing(UIKit::UITextView&) {
    if (auto owner = delegate.lock()) owner->scrollToVisible(frame());
    if (!isSelected()) setSelected(true);
}

void ResizableTextView::textViewDidChange(UIKit::UITextView& text) {
    if (auto owner = delegate.lock()) owner->scrollToVisible(frame());
    const auto most = maxPossibleTextViewSize();
    const auto fit = text.sizeThatFits(most);
    if (fit.width > most.width || fit.height > most.height) {
        if (auto owner = delegate.lock()) owner->showLimitReachedAlert(*this);
        return;
    }
    auto f = frame();
    f.size = {std::max(fit.width + 2 * inset, minimumSize.width),
              std::max(fit.height + 2 * inset, minimumSize.height)};
    setFrame(f);
}

void ResizableTextView::textViewDidEndEditing(UIKit::UITextView& text) {
    if (!blank(text.text())) return;
    if (auto owner = delegate.lock()) owner->delete_(this);
}

AnnotationDictionary ResizableTextView::propertyDictionary() const {
    AnnotationDictionary entry;
    const auto f = frame();
    if (auto* onto = canvas()) {
        // Where the text view's constraints put it, laid out or not.
        const UIKit::CGRect area{f.origin.x + inset, f.origin.y + inset, f.size.width - 2 * inset,
                                 f.size.height - 2 * inset};
        setValue(entry, ResizableKeys::frame, ResizableHelper::shapeDictionary(area, onto->frame().size));
    }
    const auto typed = m_textView ? m_textView->text() : std::string();
    if (!typed.empty())
        setValue(entry, ResizableKeys::textProperties,
                 ResizableHelper::textDictionary(typed, lineColor(), fontSize()));
    return entry;
}

void ResizableTextView::setPropertyDictionary(const AnnotationDictionary& entry) {
    textView()->setText(ResizableHelper::text(entry));
    setLineColor(ResizableHelper::textColor(entry));
    setFontSize(ResizableHelper::fontSize(entry));
    const auto r = ResizableHelper::shapeFrame(entry, referenceSize());
    setFrame({r.origin.x - inset, r.origin.y - inset, r.size.width + 2 * inset, r.size.height + 2 * inset});
}

}  // namespace plexora
