#pragma once
// The drawing surface: a finger's drag adds a stroke with the ink tool or
// takes away the strokes it passes with the eraser; the delegate hears each
// change a person makes. The window's shared tool picker chooses the tool
// for the canvases that observe it.

#include "PencilKit/PKDrawing.h"

#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <map>
#include <memory>
#include <vector>

namespace PencilKit {

enum class PKTool { pen, eraser };

class PKCanvasView;

class PKCanvasViewDelegate {
public:
    virtual ~PKCanvasViewDelegate();
    virtual void canvasViewDrawingDidChange(PKCanvasView& canvasView);
};

class PKToolPickerObserver {
public:
    virtual ~PKToolPickerObserver();
    virtual void toolPickerSelectedToolDidChange(PKTool tool) = 0;
};

// One per window, shown for whichever responder asked last.
class PKToolPicker {
public:
    static std::shared_ptr<PKToolPicker> shared(const UIKit::UIWindow& window);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible, const UIKit::UIResponder& forFirstResponder);
    PKTool selectedTool() const { return m_tool; }
    void setSelectedTool(PKTool tool);
    void addObserver(const std::shared_ptr<PKToolPickerObserver>& observer);
    void removeObserver(const PKToolPickerObserver* observer);
    bool isObserved(const PKToolPickerObserver* observer) const;

private:
    bool m_visible = false;
    PKTool m_tool = PKTool::pen;
    std::vector<std::weak_ptr<PKToolPickerObserver>> m_observers;
};

class PKCanvasView final : public UIKit::UIView, public PKToolPickerObserver {
public:
    PKCanvasView();
    ~PKCanvasView() override;

    std::weak_ptr<PKCanvasViewDelegate> delegate;
    const PKDrawing& drawing() const { return m_drawing; }
    void setDrawing(PKDrawing drawing);
    PKTool tool() const { return m_tool; }
    void setTool(PKTool tool) { m_tool = tool; }
    void toolPickerSelectedToolDidChange(PKTool tool) override { m_tool = tool; }

    bool canBecomeFirstResponder() const override { return true; }
    void draw(UIKit::CGRect rect) override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "PKCanvasView"; }

private:
    void panned(UIKit::UIGestureRecognizer& recognizer);
    void changed();
    PKDrawing m_drawing;
    PKTool m_tool = PKTool::pen;
};

}  // namespace PencilKit
