#pragma once
// The annotation editor: the field's picture with marks drawn over it by
// a drag (a line, an arrow, a rectangle, or a text typed when the drag
// ends), Undo taking the last mark back, Done and Cancel in its bar. Done
// on a changed editor hands over the picture rendered with its marks, the
// picture itself and the marks as a dictionary, or, when every mark was
// taken away, the field's own file with no marks; then it closes. Opened
// before the field's picture has arrived it shows a loading indicator
// until the picture and marks are given to it. Marks are kept in the
// picture's own points, so they fit the picture at any size.

#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/LiveForm/ViewModel/MediaMetaData.h"
#include "Parent/ParentViewController.h"

#include "RIRavaRodidirov/Form/JSONValue.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIGestureRecognizer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class ImageAnnotationControllerDelegate : public FormViewDelegate {
public:
    ~ImageAnnotationControllerDelegate() override;
    virtual void annotatedImage(const std::shared_ptr<UIKit::UIImage>& rendered,
                                const std::shared_ptr<UIKit::UIImage>& picture,
                                const std::optional<RIRavaRodidirov::JSONDictionary>& annotation) = 0;
    virtual void reset(const MediaMetaData& image,
                       const std::optional<RIRavaRodidirov::JSONDictionary>& annotation) = 0;
    // The field's file as the manager holds it now; none before it arrived.
    virtual std::optional<MediaMetaData> currentFile() const = 0;
};

// An editor that waits for the field's picture, as the manager keeps it.
class ImageAnnotationCallBackDelegate {
public:
    virtual ~ImageAnnotationCallBackDelegate();
    virtual void hideLoadingIndicator() = 0;
    virtual void setImage(std::shared_ptr<UIKit::UIImage> image) = 0;
    virtual void setAnnotationInfo(std::optional<RIRavaRodidirov::JSONDictionary> annotation) = 0;
    virtual void configureBarButtons() = 0;
    virtual void configureView() = 0;
    virtual void applyAnnotationDict() = 0;
};

struct AnnotationMark {
    enum class Kind : unsigned char { line, arrow, rectangle, text };
    Kind kind = Kind::line;
    UIKit::CGPoint from;
    UIKit::CGPoint to;
    std::string text;
    bool operator==(const AnnotationMark&) const = default;
};

class AnnotationCanvasView;

class ImageAnnotationController final : public ParentViewController, public ImageAnnotationCallBackDelegate {
public:
    // Without a picture: the loading indicator until one is given.
    ImageAnnotationController();
    ImageAnnotationController(std::shared_ptr<UIKit::UIImage> image,
                              std::optional<RIRavaRodidirov::JSONDictionary> annotation);
    ~ImageAnnotationController() override;

    std::weak_ptr<ImageAnnotationControllerDelegate> delegate;
    std::optional<std::string> toolTip;
    double toolTipDuration = 3;

    const std::shared_ptr<UIKit::UIImage>& image() const { return m_image; }
    const std::optional<RIRavaRodidirov::JSONDictionary>& annotationInfo() const { return m_annotationInfo; }
    const std::vector<AnnotationMark>& marks() const { return m_marks; }
    AnnotationMark::Kind tool() const { return m_tool; }
    void setTool(AnnotationMark::Kind tool);
    bool isLoading() const;
    // The view the marks are drawn on.
    std::shared_ptr<UIKit::UIView> canvas() const;

    // The marks as the dictionary the field stores: {"marks": [{"type",
    // "from": [x, y], "to": [x, y], "text"}]}; and back (unknown or
    // malformed marks are skipped).
    static RIRavaRodidirov::JSONDictionary dictionary(const std::vector<AnnotationMark>& marks);
    static std::vector<AnnotationMark> marks(const RIRavaRodidirov::JSONDictionary& annotation);
    // The picture at its own size with the marks drawn in; none without pixels.
    static std::shared_ptr<UIKit::UIImage> render(const UIKit::UIImage& picture,
                                                  const std::vector<AnnotationMark>& marks);
    // How thick marks are drawn on a picture of this width, in its points.
    static double markWidth(double pictureWidth);
    static void drawMarks(UIKit::CGContext& context, const std::vector<AnnotationMark>& marks, double width);

    // ImageAnnotationCallBackDelegate
    void hideLoadingIndicator() override;
    void setImage(std::shared_ptr<UIKit::UIImage> image) override;
    void setAnnotationInfo(std::optional<RIRavaRodidirov::JSONDictionary> annotation) override;
    void configureBarButtons() override;
    void configureView() override;
    void applyAnnotationDict() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::string className() const override { return "ImageAnnotationController"; }

    void done();
    void cancel();
    void undo();

private:
    friend class AnnotationCanvasView;
    // A drag on the canvas, in the picture's points.
    void dragged(UIKit::UIGestureRecognizerState state, UIKit::CGPoint at);
    void addMark(AnnotationMark mark);
    void askForText(AnnotationMark mark);

    std::shared_ptr<UIKit::UIImage> m_image;
    std::optional<RIRavaRodidirov::JSONDictionary> m_annotationInfo;
    std::vector<AnnotationMark> m_marks;
    std::optional<AnnotationMark> m_pending;
    AnnotationMark::Kind m_tool = AnnotationMark::Kind::line;
    bool m_changed = false;
    std::shared_ptr<AnnotationCanvasView> m_canvas;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_loader;
    std::shared_ptr<UIKit::UIStackView> m_tools;
};

}  // namespace plexora
