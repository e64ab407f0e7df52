/*
 * Turns drag events into edits of a PKDrawing and paints the result. The picker pushes its tool to
 * observing canvases, and a canvas reads its own copy of the tool at each drag event. Edits by
 * hand go through changed, which redraws and tells the delegate, while setDrawing only redraws.
 * Picker, observers and delegate are held weakly here, so their lifetime is up to their users.
 */
#include "PencilKit/PKCanvasView.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIWindow.h"

#include <algorithm>

namespace PencilKit {

namespace {
// How far from its stroke the eraser takes one away.
constexpr UIKit::CGFloat kEraserRadius = 10;
}  // namespace

PKCanvasViewDelegate::~PKCanvasViewDelegate() = default;
void PKCanvasViewDelegate::canvasViewDrawingDidChange(PKCanvasView&) {}
PKToolPickerObserver::~PKToolPickerObserver() = default;

std::shared_ptr<PKToolPicker> PKToolPicker::shared(const UIKit::UIWindow& window) {
    // The map does not keep a picker alive. Once the last user lets go, the next call makes a
    // fresh one, hidden and with the pen selected.
    static std::map<const UIKit::UIWindow*, std::weak_ptr<PKToolPicker>> pickers;
    auto& slot = pickers[&window];
    auto picker = slot.lock();
    if (!picker) {
        // The window keeps its picker for as long as someone uses it.
        picker = std::make_shared<PKToolPicker>();
        slot = picker;
    }
    return picker;
}

void PKToolPicker::setVisible(bool visible, const UIKit::UIResponder&) {
    m_visible = visible;
}

void PKToolPicker::setSelectedTool(PKTool tool) {
    m_tool = tool;
    // A copy is walked because an observer may add or remove observers while being told, which
    // would invalidate iterators into the member.
    auto observers = m_observers;
    for (const auto& weak : observers)
        if (auto observer = weak.lock()) observer->toolPickerSelectedToolDidChange(tool);
}

void PKToolPicker::addObserver(const std::shared_ptr<PKToolPickerObserver>& observer) {
    // Adding the same observer twice has no effect. A new one hears the current tool at once, so
    // it need not wait for the next selection.
    if (isObserved(observer.get())) return;
    m_observers.push_back(observer);
    observer->toolPickerSelectedToolDidChange(m_tool);
}

void PKToolPicker::removeObserver(const PKToolPickerObserver* observer) {
    std::erase_if(m_observers, [observer](const auto& weak) {
        auto held = weak.lock();
        // Entries whose observer has died are swept out along the way.
        return !held || held.get() == observer;
    });
}

bool PKToolPicker::isObserved(const PKToolPickerObserver* observer) const {
    return std::any_of(m_observers.begin(), m_observers.end(),
                       [observer](const auto& weak) { return weak.lock().get() == observer; });
}

PKCanvasView::PKCanvasView() {
    setUserInteractionEnabled(true);
    addGestureRecognizer(std::make_shared<UIKit::UIPanGestureRecognizer>([](UIKit::UIGestureRecognizer& pan) {
        // The canvas is found through the recognizer, so the closure holds no pointer to the view.
        if (auto* canvas = dynamic_cast<PKCanvasView*>(pan.view())) canvas->panned(pan);
    }));
}

PKCanvasView::~PKCanvasView() = default;

void PKCanvasView::setDrawing(PKDrawing drawing) {
    m_drawing = std::move(drawing);
    setNeedsDisplay();
}

void PKCanvasView::changed() {
    setNeedsDisplay();
    if (auto owner = delegate.lock()) owner->canvasViewDrawingDidChange(*this);
}

void PKCanvasView::panned(UIKit::UIGestureRecognizer& recognizer) {
    using State = UIKit::UIGestureRecognizerState;
    const auto point = recognizer.location(this);
    const auto state = recognizer.state();
    if (state != State::began && state != State::changed && state != State::ended) return;
    if (m_tool == PKTool::eraser) {
        // The eraser acts on all three states, and the delegate hears of it only when a stroke was
        // really removed.
        if (m_drawing.erase(point, kEraserRadius)) changed();
        return;
    }
    // A drag that begins at A, moves to B and ends at C makes one stroke A, B, C and one delegate
    // call, at C.
    if (state == State::began) {
        m_drawing.append({{point}});
        setNeedsDisplay();
        return;
    }
    // The drawing hands out its strokes read-only, so they are copied, extended and put back.
    auto strokes = m_drawing.strokes();
    // The drawing may have been replaced by an empty one in mid-drag; back() needs a stroke to
    // work on.
    if (strokes.empty()) strokes.push_back({});
    strokes.back().points.push_back(point);
    m_drawing = PKDrawing(std::move(strokes));
    // A stroke counts once the finger lifts.
    if (state == State::ended)
        changed();
    else
        setNeedsDisplay();
}

void PKCanvasView::draw(UIKit::CGRect) {
    auto* context = UIKit::UIGraphicsGetCurrentContext();
    if (!context) return;
    // The picture is null when the bounds have no area, and then nothing is painted.
    if (auto picture = m_drawing.image(bounds(), 1)) context->draw(*picture, bounds());
}

std::vector<std::string> PKCanvasView::debugAttributes() const {
    auto attributes = UIView::debugAttributes();
    attributes.push_back("strokes=" + std::to_string(m_drawing.strokes().size()));
    return attributes;
}

}  // namespace PencilKit
