#pragma once
// The scribbler: a white pad drawn on with a finger, Done and Cancel in its
// bar. Done hands the drawing, rendered, and the strokes as data to its
// delegate, then closes; Cancel, or Done on an empty pad, only closes. A
// pad opened on an earlier drawing's data takes its strokes back; one
// opened on a picture draws over it.

#include "Form/Cells/FormCellBaseDelegate.h"
#include "Parent/ParentViewController.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class DrawingCanvasView;

class ScribblerControllerDelegate : public FormViewDelegate {
public:
    ~ScribblerControllerDelegate() override;
    virtual void scribbled(const std::shared_ptr<UIKit::UIImage>& image,
                           const RIRavaRodidirov::Bytes& scribbledData) = 0;
};

class ScribblerController final : public ParentViewController {
public:
    ScribblerController(std::shared_ptr<UIKit::UIImage> picture,
                        std::optional<RIRavaRodidirov::Bytes> scribbledData);
    ~ScribblerController() override;

    std::weak_ptr<ScribblerControllerDelegate> delegate;

    const std::shared_ptr<DrawingCanvasView>& canvas() const { return m_canvas; }

    void viewDidLoad() override;
    std::string className() const override { return "ScribblerController"; }

    void done();
    void cancel();

private:
    std::shared_ptr<DrawingCanvasView> m_canvas;
};

}  // namespace plexora
