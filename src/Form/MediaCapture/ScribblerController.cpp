#include "Form/MediaCapture/ScribblerController.h"

#include "Form/MediaCapture/DrawingCanvasView.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

ScribblerControllerDelegate::~ScribblerControllerDelegate() = default;

ScribblerController::ScribblerController(std::shared_ptr<UIKit::UIImage> picture,
                                         std::optional<RIRavaRodidirov::Bytes> scribbledData)
    : m_canvas(std::make_shared<DrawingCanvasView>()) {
    m_canvas->setAccessibilityIdentifier("scribble_canvas");
    // The strokes redraw the earlier drawing; the picture is only the
    // background of a drawing that cannot be taken back.
    if (auto strokes = scribbledData ? DrawingCanvasView::strokesFromData(*scribbledData) : std::nullopt)
        m_canvas->setStrokes(std::move(*strokes));
    else
        m_canvas->setBackground(std::move(picture));
}

ScribblerController::~ScribblerController() = default;

void ScribblerController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    const auto& root = view();
    m_canvas->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(m_canvas);
    const auto guide = root->safeAreaLayoutGuide();
    UIKit::NSLayoutConstraint::activate({
        m_canvas->topAnchor().constraintEqualTo(guide->topAnchor()),
        m_canvas->bottomAnchor().constraintEqualTo(guide->bottomAnchor()),
        m_canvas->leadingAnchor().constraintEqualTo(guide->leadingAnchor()),
        m_canvas->trailingAnchor().constraintEqualTo(guide->trailingAnchor()),
    });
    root->setBackgroundColor(UIKit::UIColor::white());

    auto self = std::static_pointer_cast<ScribblerController>(sharedController());
    auto doneItem = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.done"),
                                                      UIKit::UIBarButtonItemStyle::done);
    doneItem->setTarget(self, &ScribblerController::done);
    auto cancelItem = UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.cancel"),
                                                        UIKit::UIBarButtonItemStyle::plain);
    cancelItem->setTarget(self, &ScribblerController::cancel);
    navigationItem().setRightBarButtonItem(doneItem);
    navigationItem().setLeftBarButtonItem(cancelItem);
}

void ScribblerController::done() {
    if (auto drawing = m_canvas->image())
        if (auto owner = delegate.lock()) owner->scribbled(drawing, m_canvas->strokesData());
    dismiss(true);
}

void ScribblerController::cancel() {
    dismiss(true);
}

}  // namespace plexora
