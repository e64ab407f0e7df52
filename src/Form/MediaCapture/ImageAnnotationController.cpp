#include "Form/MediaCapture/ImageAnnotationController.h"

#include "PluginController/NavigationBarPopProtocol.h"
#include "Utilities/Translator.h"

#include "Foundation/Data.h"
#include "UIKit/CGContext.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIMenu.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITextField.h"

#include <algorithm>
#include <cmath>

namespace plexora {

using RIRavaRodidirov::JSONValue;
using Kind = AnnotationMark::Kind;

namespace {

constexpr std::pair<Kind, const char*> kKinds[] = {
    {Kind::line, "line"}, {Kind::arrow, "arrow"}, {Kind::rectangle, "rectangle"}, {Kind::text, "text"}};

// Where the picture shows in the canvas (aspect fit), and its points per
// canvas point.
struct Fit {
    UIKit::CGRect shown;
    double scale = 0;
};
Fit fit(const UIKit::UIImage* picture, UIKit::CGRect bounds) {
    if (!picture || picture->size().width <= 0 || picture->size().height <= 0) return {};
    const auto size = picture->size();
    const double scale = std::min(bounds.size.width / size.width, bounds.size.height / size.height);
    const double width = size.width * scale, height = size.height * scale;
    return {{(bounds.size.width - width) / 2, (bounds.size.height - height) / 2, width, height}, scale};
}

std::optional<UIKit::CGPoint> point(const JSONValue* value) {
    const auto* pair = value ? value->arrayValue() : nullptr;
    if (!pair || pair->size() != 2) return std::nullopt;
    const double* x = (*pair)[0].numberValue();
    const double* y = (*pair)[1].numberValue();
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return std::nullopt;
    return UIKit::CGPoint{*x, *y};
}

}  // namespace

ImageAnnotationControllerDelegate::~ImageAnnotationControllerDelegate() = default;
ImageAnnotationCallBackDelegate::~ImageAnnotationCallBackDelegate() = default;

// --- The marks ----------------------------------------------------------------------------

RIRavaRodidirov::JSONDictionary ImageAnnotationController::dictionary(
    const std::vector<AnnotationMark>& marks) {
    JSONValue::Array list;
    for (const auto& mark : marks) {
        const char* type = "line";
        for (const auto& [kind, name] : kKinds)
            if (kind == mark.kind) type = name;
        JSONValue::Object entry{{"type", type},
                                {"from", JSONValue::Array{mark.from.x, mark.from.y}},
                                {"to", JSONValue::Array{mark.to.x, mark.to.y}}};
        if (mark.kind == Kind::text) entry.emplace_back("text", mark.text);
        list.emplace_back(std::move(entry));
    }
    return {{"marks", std::move(list)}};
}

std::vector<AnnotationMark> ImageAnnotationController::marks(
    const RIRavaRodidirov::JSONDictionary& annotation) {
    std::vector<AnnotationMark> result;
    const JSONValue::Array* list = nullptr;
    for (const auto& [key, value] : annotation)
        if (key == "marks") list = value.arrayValue();
    if (!list) return result;
    for (const auto& entry : *list) {
        const auto* type = entry.member("type") ? entry.member("type")->stringValue() : nullptr;
        const auto from = point(entry.member("from")), to = point(entry.member("to"));
        if (!type || !from || !to) continue;
        const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                        [&](const auto& kind) { return *type == kind.second; });
        if (found == std::end(kKinds)) continue;
        AnnotationMark mark{found->first, *from, *to, {}};
        if (mark.kind == Kind::text) {
            const auto* text = entry.member("text") ? entry.member("text")->stringValue() : nullptr;
            if (!text || text->empty()) continue;
            mark.text = *text;
        }
        result.push_back(std::move(mark));
    }
    return result;
}

double ImageAnnotationController::markWidth(double pictureWidth) {
    return std::max(2.0, pictureWidth / 150);
}

void ImageAnnotationController::drawMarks(UIKit::CGContext& context, const std::vector<AnnotationMark>& marks,
                                          double width) {
    const auto red = UIKit::UIColor::systemRed();
    context.setStrokeColor(red);
    context.setFillColor(red);
    context.setLineWidth(width);
    context.setLineCap(UIKit::CGLineCap::round);
    context.setLineJoin(UIKit::CGLineJoin::round);
    for (const auto& mark : marks) {
        switch (mark.kind) {
            case Kind::line:
            case Kind::arrow: {
                UIKit::UIBezierPath path;
                path.move(mark.from);
                path.addLine(mark.to);
                const double dx = mark.to.x - mark.from.x, dy = mark.to.y - mark.from.y;
                if (mark.kind == Kind::arrow && (dx != 0 || dy != 0)) {
                    // Two barbs at the head, 25 degrees off the shaft.
                    const double angle = std::atan2(dy, dx), barb = width * 5, spread = 25 * M_PI / 180;
                    for (double side : {-1.0, 1.0}) {
                        path.move(mark.to);
                        path.addLine({mark.to.x - barb * std::cos(angle + side * spread),
                                      mark.to.y - barb * std::sin(angle + side * spread)});
                    }
                }
                context.strokePath(path);
                break;
            }
            case Kind::rectangle:
                context.stroke({std::min(mark.from.x, mark.to.x), std::min(mark.from.y, mark.to.y),
                                std::abs(mark.to.x - mark.from.x), std::abs(mark.to.y - mark.from.y)});
                break;
            case Kind::text: {
                // Text grows with the marks' width, from 17 points at 2.
                const double scale = width / 2;
                context.saveGState();
                context.translateBy(mark.from.x, mark.from.y);
                context.scaleBy(scale, scale);
                context.drawText(mark.text, {0, 0});
                context.restoreGState();
                break;
            }
        }
    }
}

std::shared_ptr<UIKit::UIImage> ImageAnnotationController::render(const UIKit::UIImage& picture,
                                                                  const std::vector<AnnotationMark>& marks) {
    if (picture.bitmap().empty()) return nullptr;
    const auto size = picture.size();
    UIKit::UIGraphicsImageRendererFormat format;
    format.scale = picture.scale() > 0 ? picture.scale() : 1;
    format.opaque = true;
    return UIKit::UIGraphicsImageRenderer(size, format).image([&](UIKit::CGContext& context) {
        context.setFillColor(UIKit::UIColor::white());
        context.fill({0, 0, size.width, size.height});
        context.draw(picture, {0, 0, size.width, size.height});
        drawMarks(context, marks, markWidth(size.width));
    });
}

// --- The canvas ---------------------------------------------------------------------------

// The picture fitted into the view with the marks (and the one being
// dragged) over it; a drag reaches the editor in the picture's points.
class AnnotationCanvasView final : public UIKit::UIView {
public:
    explicit AnnotationCanvasView(ImageAnnotationController& editor) : m_editor(editor) {
        setBackgroundColor(UIKit::UIColor::black());
        setUserInteractionEnabled(true);
        setAccessibilityIdentifier("annotation_canvas");
        addGestureRecognizer(
            std::make_shared<UIKit::UIPanGestureRecognizer>([](UIKit::UIGestureRecognizer& pan) {
                if (auto* canvas = dynamic_cast<AnnotationCanvasView*>(pan.view())) canvas->panned(pan);
            }));
    }
    void draw(UIKit::CGRect) override {
        auto* context = UIKit::UIGraphicsGetCurrentContext();
        const auto& picture = m_editor.m_image;
        const auto placed = fit(picture.get(), bounds());
        if (!context || placed.scale <= 0) return;
        context->draw(*picture, placed.shown);
        auto marks = m_editor.m_marks;
        if (m_editor.m_pending) marks.push_back(*m_editor.m_pending);
        context->saveGState();
        context->translateBy(placed.shown.origin.x, placed.shown.origin.y);
        context->scaleBy(placed.scale, placed.scale);
        ImageAnnotationController::drawMarks(*context, marks,
                                             ImageAnnotationController::markWidth(picture->size().width));
        context->restoreGState();
    }
    std::vector<std::string> debugAttributes() const override {
        auto attributes = UIView::debugAttributes();
        attributes.push_back("marks=" + std::to_string(m_editor.m_marks.size()));
        return attributes;
    }
    std::string className() const override { return "AnnotationCanvasView"; }

private:
    void panned(UIKit::UIGestureRecognizer& pan) {
        const auto placed = fit(m_editor.m_image.get(), bounds());
        if (placed.scale <= 0) return;
        const auto at = pan.location(this);
        m_editor.dragged(pan.state(), {(at.x - placed.shown.origin.x) / placed.scale,
                                       (at.y - placed.shown.origin.y) / placed.scale});
        setNeedsDisplay();
    }
    ImageAnnotationController& m_editor;
};

// --- The screen ---------------------------------------------------------------------------

ImageAnnotationController::ImageAnnotationController()
    : m_canvas(std::make_shared<AnnotationCanvasView>(*this)),
      m_loader(std::make_shared<UIKit::UIActivityIndicatorView>()) {}

ImageAnnotationController::ImageAnnotationController(
    std::shared_ptr<UIKit::UIImage> image, std::optional<RIRavaRodidirov::JSONDictionary> annotation)
    : m_image(std::move(image)),
      m_annotationInfo(std::move(annotation)),
      m_canvas(std::make_shared<AnnotationCanvasView>(*this)) {
    applyAnnotationDict();
}

ImageAnnotationController::~ImageAnnotationController() = default;

std::shared_ptr<UIKit::UIView> ImageAnnotationController::canvas() const {
    return m_canvas;
}

bool ImageAnnotationController::isLoading() const {
    return m_loader && !m_loader->isHidden();
}

void ImageAnnotationController::setTool(AnnotationMark::Kind tool) {
    m_tool = tool;
    if (!m_tools) return;
    for (const auto& button : m_tools->arrangedSubviews())
        if (auto* control = dynamic_cast<UIKit::UIButton*>(button.get()))
            control->setSelected(control->tag() == int(tool));
}

void ImageAnnotationController::hideLoadingIndicator() {
    if (!m_loader) return;
    m_loader->stopAnimating();
    m_loader->setHidden(true);
}

void ImageAnnotationController::setImage(std::shared_ptr<UIKit::UIImage> image) {
    m_image = std::move(image);
}

void ImageAnnotationController::setAnnotationInfo(std::optional<RIRavaRodidirov::JSONDictionary> annotation) {
    m_annotationInfo = std::move(annotation);
}

void ImageAnnotationController::applyAnnotationDict() {
    m_marks = m_annotationInfo ? marks(*m_annotationInfo) : std::vector<AnnotationMark>{};
    m_pending.reset();
    m_changed = false;
    m_canvas->setNeedsDisplay();
}

void ImageAnnotationController::configureView() {
    m_canvas->setNeedsDisplay();
}

void ImageAnnotationController::configureBarButtons() {
    if (!isViewLoaded()) return;
    auto self = std::static_pointer_cast<ImageAnnotationController>(sharedController());
    auto doneItem = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.done"),
                                                      UIKit::UIBarButtonItemStyle::done);
    doneItem->setTarget(self, &ImageAnnotationController::done);
    // Nothing to hand over until the picture is there.
    doneItem->setEnabled(m_image != nullptr);
    auto cancelItem = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"),
                                                        UIKit::UIBarButtonItemStyle::plain);
    cancelItem->setTarget(self, &ImageAnnotationController::cancel);
    navigationItem().setRightBarButtonItem(doneItem);
    navigationItem().setLeftBarButtonItem(cancelItem);
}

void ImageAnnotationController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(UIKit::UIColor::black());
    const auto guide = root->safeAreaLayoutGuide();

    m_tools = UIKit::UIView::make<UIKit::UIStackView>();
    m_tools->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    m_tools->setDistribution(UIKit::UIStackViewDistribution::fillEqually);
    m_tools->setTranslatesAutoresizingMaskIntoConstraints(false);
    std::weak_ptr<ImageAnnotationController> weak =
        std::static_pointer_cast<ImageAnnotationController>(sharedController());
    auto addButton = [&](const char* key, int tag, std::function<void(ImageAnnotationController&)> step) {
        auto button = UIKit::UIButton::button(UIKit::UIButtonType::system);
        const auto title = KQLocalizedString(key);
        button->setTitle(title);
        button->setTag(tag);
        button->addAction(UIKit::UIAction::make(title, nullptr, {}, UIKit::UIMenuElementAttributes::none,
                                                UIKit::UIMenuElementState::off,
                                                [weak, step](UIKit::UIAction&) {
                                                    if (auto self = weak.lock()) step(*self);
                                                }),
                          UIKit::UIControlEvents::touchUpInside);
        m_tools->addArrangedSubview(button);
    };
    addButton("form.annotation.line", int(Kind::line), [](auto& self) { self.setTool(Kind::line); });
    addButton("form.annotation.arrow", int(Kind::arrow), [](auto& self) { self.setTool(Kind::arrow); });
    addButton("form.annotation.rectangle", int(Kind::rectangle),
              [](auto& self) { self.setTool(Kind::rectangle); });
    addButton("form.annotation.text", int(Kind::text), [](auto& self) { self.setTool(Kind::text); });
    addButton("form.annotation.undo", -1, [](auto& self) { self.undo(); });
    root->addSubview(m_tools);

    m_canvas->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(m_canvas);
    UIKit::NSLayoutConstraint::activate({
        m_canvas->topAnchor().constraintEqualTo(guide->topAnchor()),
        m_canvas->leadingAnchor().constraintEqualTo(guide->leadingAnchor()),
        m_canvas->trailingAnchor().constraintEqualTo(guide->trailingAnchor()),
        m_canvas->bottomAnchor().constraintEqualTo(m_tools->topAnchor()),
        m_tools->leadingAnchor().constraintEqualTo(guide->leadingAnchor()),
        m_tools->trailingAnchor().constraintEqualTo(guide->trailingAnchor()),
        m_tools->bottomAnchor().constraintEqualTo(guide->bottomAnchor()),
        m_tools->heightAnchor().constraintEqualToConstant(44),
    });
    if (m_loader) {
        m_loader->setStyle(UIKit::UIActivityIndicatorViewStyle::large);
        m_loader->setColor(UIKit::UIColor::white());
        m_loader->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(m_loader);
        UIKit::NSLayoutConstraint::activate({
            m_loader->centerXAnchor().constraintEqualTo(m_canvas->centerXAnchor()),
            m_loader->centerYAnchor().constraintEqualTo(m_canvas->centerYAnchor()),
        });
        m_loader->startAnimating();
    }
    setTool(m_tool);
    configureBarButtons();
}

void ImageAnnotationController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    // The hint shows in every view mode here.
    if (toolTip) showPop(*this, toolTip, toolTipDuration);
}

void ImageAnnotationController::viewWillDisappear(bool animated) {
    ParentViewController::viewWillDisappear(animated);
    if (toolTip) hidePop();
}

void ImageAnnotationController::dragged(UIKit::UIGestureRecognizerState state, UIKit::CGPoint at) {
    using State = UIKit::UIGestureRecognizerState;
    switch (state) {
        case State::began:
            m_pending = AnnotationMark{m_tool, at, at, {}};
            return;
        case State::changed:
            if (m_pending) m_pending->to = at;
            return;
        case State::ended: {
            if (!m_pending) return;
            auto mark = *m_pending;
            mark.to = at;
            m_pending.reset();
            if (mark.kind == Kind::text) return askForText(mark);
            // A tap is no line or frame.
            if (mark.from == mark.to) return;
            addMark(std::move(mark));
            return;
        }
        default:
            m_pending.reset();
    }
}

void ImageAnnotationController::askForText(AnnotationMark mark) {
    auto alert = std::make_shared<UIKit::UIAlertController>(
        KQLocalizedString("form.annotation.text"), std::nullopt, UIKit::UIAlertControllerStyle::alert);
    alert->addTextField([](UIKit::UITextField& field) {
        field.setPlaceholder(KQLocalizedString("form.annotation.entertext"));
    });
    std::shared_ptr<UIKit::UITextField> field =
        alert->textFields().empty() ? nullptr : alert->textFields().front();
    std::weak_ptr<ImageAnnotationController> weak =
        std::static_pointer_cast<ImageAnnotationController>(sharedController());
    alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.ok"),
                                                UIKit::UIAlertActionStyle::default_,
                                                [weak, field, mark](UIKit::UIAlertAction&) {
                                                    auto self = weak.lock();
                                                    if (!self || !field || field->text().empty()) return;
                                                    auto typed = mark;
                                                    typed.text = field->text();
                                                    self->addMark(std::move(typed));
                                                }));
    alert->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIKit::UIAlertActionStyle::cancel));
    present(alert, true);
}

void ImageAnnotationController::addMark(AnnotationMark mark) {
    m_marks.push_back(std::move(mark));
    m_changed = true;
    m_canvas->setNeedsDisplay();
}

void ImageAnnotationController::undo() {
    if (m_marks.empty()) return;
    m_marks.pop_back();
    m_changed = true;
    m_canvas->setNeedsDisplay();
}

void ImageAnnotationController::done() {
    auto owner = delegate.lock();
    if (owner && m_changed && m_image) {
        if (m_marks.empty()) {
            // Every mark taken away: the field's own file, without marks.
            if (auto file = owner->currentFile(); file && file->data) {
                std::optional<RIRavaRodidirov::Bytes> preview;
                if (auto picture = UIKit::imageWithData(Foundation::Data(*file->data)))
                    if (auto jpeg = UIKit::jpegData(*picture, 0.0)) preview = jpeg->vector();
                owner->reset(MediaMetaData(file->fileName, "jpg", file->data, std::move(preview),
                                           MediaMetaData::MediaType::image),
                             std::nullopt);
            }
        } else if (auto rendered = render(*m_image, m_marks)) {
            owner->annotatedImage(rendered, m_image, dictionary(m_marks));
        }
    }
    dismiss(true);
}

void ImageAnnotationController::cancel() {
    dismiss(true);
}

}  // namespace plexora
