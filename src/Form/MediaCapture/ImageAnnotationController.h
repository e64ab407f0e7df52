#pragma once
// The annotation screen: the field's photo in a zooming scroll view under
// the annotation tool bar, with rectangles, circles, plain lines, arrows and
// text boxes laid over it, each selected, moved and resized on the photo.
// Done on changed marks renders the photo with its marks and hands the
// rendering with the annotation dictionary to the image field manager, or
// tells it that every mark went; Cancel after a change asks first. Opened
// before the photo has arrived it shows a loader, asks its delegate for the
// download and fills in when `reload` brings photo and marks.

#include "Form/Cells/FormCellBaseDelegate.h"
#include "Form/MediaCapture/AnnotationInfo.h"
#include "Form/MediaCapture/CaptureToolTip.h"
#include "Form/MediaCapture/ImageAnnotationToolBar.h"
#include "Form/MediaCapture/Resizable.h"
#include "Parent/ParentViewController.h"
#include "PluginController/KeyboardToggleProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/UIScrollView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class ResizableArrow;
class ResizableCircle;
class ResizablePlainLine;
class ResizableSquare;
class ResizableTextView;

class ImageAnnotationControllerDelegate : public FormViewDelegate {
public:
    ~ImageAnnotationControllerDelegate() override;
    // Done with changed marks, at least one left: the rendering, the photo
    // it was made from and the new dictionary.
    virtual void annotatedImage(const std::shared_ptr<UIKit::UIImage>& rendered,
                                const std::shared_ptr<UIKit::UIImage>& picture,
                                const std::optional<AnnotationDictionary>& annotation) = 0;
    // Done with changed marks and none left.
    virtual void annotationRemoved() = 0;
    // The screen was opened without its photo.
    virtual void downloadAnnotationInfo() = 0;
    // After Done or Cancel has closed the screen.
    virtual void completedAnnotating() = 0;
};

// A screen waiting for its photo, as the manager keeps it.
class ImageAnnotationCallBackDelegate {
public:
    virtual ~ImageAnnotationCallBackDelegate();
    virtual void reload(std::shared_ptr<UIKit::UIImage> image,
                        std::optional<AnnotationDictionary> annotation) = 0;
};

class ImageAnnotationController final : public CaptureToolTipController,
                                        public KeyboardToggle<ImageAnnotationController>,
                                        public ContentLoading<ImageAnnotationController>,
                                        public ResizableDelegate,
                                        public ImageAnnotationToolBarDelegate,
                                        public ImageAnnotationCallBackDelegate,
                                        public UIKit::UIScrollViewDelegate {
public:
    // Without a photo: the loader until `reload` brings one.
    ImageAnnotationController();
    ImageAnnotationController(std::shared_ptr<UIKit::UIImage> image,
                              std::optional<AnnotationDictionary> annotation);
    ~ImageAnnotationController() override;

    std::weak_ptr<ImageAnnotationControllerDelegate> delegate;

    const std::shared_ptr<UIKit::UIImage>& image() const { return m_image; }
    const std::optional<AnnotationDictionary>& annotationInfo() const { return m_annotationInfo; }
    bool isAnnotationApplied() const { return m_isAnnotationApplied; }
    Resizable* currentResizable() const { return m_currentResizable.get(); }
    const std::shared_ptr<UIKit::UIImageView>& imageView();
    const std::shared_ptr<ImageAnnotationToolBar>& imageAnnotationToolBar();
    const std::shared_ptr<UIKit::UIScrollView>& scrollView();
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& tapGesture();
    const std::shared_ptr<UIKit::UITapGestureRecognizer>& doubleTapGesture();
    const std::vector<std::shared_ptr<ResizableSquare>>& resizeableSquares() const { return m_squares; }
    const std::vector<std::shared_ptr<ResizableCircle>>& resizeableCircles() const { return m_circles; }
    const std::vector<std::shared_ptr<ResizablePlainLine>>& resizeableLines() const { return m_lines; }
    const std::vector<std::shared_ptr<ResizableArrow>>& resizeableArrows() const { return m_arrows; }
    const std::vector<std::shared_ptr<ResizableTextView>>& resizeableTexts() const { return m_texts; }

    void reload(std::shared_ptr<UIKit::UIImage> image,
                std::optional<AnnotationDictionary> annotation) override;
    void configureBarButtons();
    void configureView();

    void addText();
    void addSquare();
    void addCircle();
    void addLine();
    void addArrow();
    void deselectAll();
    void tapped(UIKit::UIGestureRecognizer& recognizer);
    // A recogniser handing its taps to tapped.
    std::shared_ptr<UIKit::UITapGestureRecognizer> makeTap();
    // Rescales the rectangles, circles and lines to an image view `factor` times as wide.
    void scale(UIKit::CGFloat factor);
    void leftBarButtonAction();
    void rightBarButtonAction();

    // ImageAnnotationToolBarDelegate
    void apply(const ImageAnnotationType& property) override;
    // ResizableDelegate
    void selected(Resizable& resizable) override;
    void deselected(Resizable& resizable) override;
    void delete_(Resizable* resizable) override;
    void showLimitReachedAlert(Resizable& resizable) override;
    void scrollToVisible(UIKit::CGRect rect) override;
    // KeyboardToggleProtocol
    bool shouldRespondForKeyboardNotification() const override { return true; }
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;
    // UIScrollViewDelegate
    UIKit::UIView* viewForZooming(UIKit::UIScrollView& scrollView) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    void viewWillTransition(UIKit::CGSize size,
                            UIKit::UIViewControllerTransitionCoordinator& coordinator) override;
    std::string className() const override { return "ImageAnnotationController"; }

private:
    std::weak_ptr<FormViewDelegate> toolTipForm() const override { return delegate; }
    void applyAnnotationDict();
    std::optional<AnnotationDictionary> createAnnotationDict() const;
    bool marksChanged() const;
    void upload(const AnnotationDictionary& annotation);
    void removeAnnotation();
    void close();
    void add(const std::shared_ptr<Resizable>& mark);
    UIKit::CGRect onPhoto(UIKit::CGRect frame);
    std::vector<std::shared_ptr<Resizable>> marks() const;

    std::shared_ptr<UIKit::UIImage> m_image;
    std::optional<AnnotationDictionary> m_annotationInfo;
    bool m_isAnnotationApplied = false;
    std::shared_ptr<Resizable> m_currentResizable;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tapGesture;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_doubleTapGesture;
    std::shared_ptr<UIKit::UIImageView> m_imageView;
    std::shared_ptr<ImageAnnotationToolBar> m_toolBar;
    std::shared_ptr<UIKit::UIView> m_separator;
    std::shared_ptr<UIKit::UIView> m_contentView;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    std::vector<std::shared_ptr<ResizableSquare>> m_squares;
    std::vector<std::shared_ptr<ResizableCircle>> m_circles;
    std::vector<std::shared_ptr<ResizablePlainLine>> m_lines;
    std::vector<std::shared_ptr<ResizableArrow>> m_arrows;
    std::vector<std::shared_ptr<ResizableTextView>> m_texts;
    bool m_viewConfigured = false;
};

}  // namespace plexora
