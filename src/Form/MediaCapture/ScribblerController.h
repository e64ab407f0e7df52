#pragma once
// The scribbler: a blank canvas filling the screen, drawn on free-hand with
// the window's shared tool picker, Done (enabled by the first change) and
// Cancel in its bar. Done hands the drawing rendered at twice its size and
// the drawing's own data to the delegate; Cancel hands back nothing. A
// drawing saved earlier for the field opens on the canvas to be continued.
// The delegate hears when the screen has gone.

#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/MediaCapture/CaptureToolTip.h"
#include "Parent/ParentViewController.h"

#include "PencilKit/PKCanvasView.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ScribblerControllerDelegate : public FormViewDelegate {
public:
    ~ScribblerControllerDelegate() override;
    // Done, before the screen goes.
    virtual void scribbled(const std::shared_ptr<UIKit::UIImage>& image,
                           const RIRavaRodidirov::Bytes& scribbledData) = 0;
    // After Done or Cancel has closed the screen.
    virtual void scribblerControllerDidDismiss() = 0;
};

class ScribblerController final : public CaptureToolTipController, public PencilKit::PKCanvasViewDelegate {
public:
    ScribblerController();
    ~ScribblerController() override;

    std::weak_ptr<ScribblerControllerDelegate> delegate;
    // The drawing to continue, as its data representation.
    std::optional<RIRavaRodidirov::Bytes> scribbledData;

    const std::shared_ptr<PencilKit::PKCanvasView>& canvas();
    const std::shared_ptr<PencilKit::PKToolPicker>& toolPicker() const { return m_toolPicker; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::string className() const override { return "ScribblerController"; }

    void canvasViewDrawingDidChange(PencilKit::PKCanvasView& canvasView) override;

    void rightBarButtonAction();
    void leftBarButtonAction();

private:
    void configureBarButtons();
    void configureView();
    std::weak_ptr<FormViewDelegate> toolTipForm() const override { return delegate; }
    void close();

    std::shared_ptr<PencilKit::PKToolPicker> m_toolPicker;
    std::shared_ptr<PencilKit::PKCanvasView> m_canvas;
    std::shared_ptr<UIKit::UIBarButtonItem> m_doneItem;
};

}  // namespace plexora
