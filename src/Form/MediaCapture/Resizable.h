#pragma once
// What every annotation mark shares: the protocol the annotation screen
// talks to a mark through (selection, kind, colour, width, text size, its
// dictionary entry), the screen's side of the marks, and the round handles
// that resize rectangles and circles by their corners and move the ends of
// lines. Moves keep a mark within the canvas (the marks' superview)
// extended by half a handle on every side, so a handle's centre can reach
// the edge.

#include "Form/MediaCapture/AnnotationInfo.h"
#include "Form/MediaCapture/ImageAnnotationType.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class Resizable;
class ResizingHolder;

class ResizableDelegate {
public:
    virtual ~ResizableDelegate();
    virtual void selected(Resizable& resizable) = 0;
    virtual void deselected(Resizable& resizable) = 0;
    virtual void delete_(Resizable* resizable) = 0;
    virtual void showLimitReachedAlert(Resizable& resizable) = 0;
    virtual void scrollToVisible(UIKit::CGRect rect) = 0;
};

class ResizingHolderDelegate {
public:
    virtual ~ResizingHolderDelegate();
    virtual void holder(ResizingHolder& holder, UIKit::UIPanGestureRecognizer& pan) = 0;
};

enum class HolderType : int { topLeft = 0, topRight = 1, bottomLeft = 2, bottomRight = 3, dynamic = 4 };
std::optional<HolderType> holderTypeFromRawValue(int raw);
// An edge of a line mark a holder touches.
enum class HolderAnchor : int { left = 0, right = 1, top = 2, bottom = 3 };

// A 45-point square that takes the touches, with a 25-point dot in the
// tint colour at its centre.
class ResizingHolder final : public UIKit::UIView {
public:
    static constexpr UIKit::CGFloat side = 45;
    explicit ResizingHolder(HolderType type);
    ~ResizingHolder() override;

    std::weak_ptr<ResizingHolderDelegate> delegate;
    const HolderType type;

    // Added to the mark and pinned to its corner (left and right, not
    // leading and trailing); a dynamic holder is placed by its frame.
    void configure(UIKit::UIView& view);
    std::string className() const override { return "ResizingHolder"; }

private:
    std::shared_ptr<UIKit::UIView> m_circleView;
};

// A mark over the photo. Every mark is a view and starts selected.
class Resizable {
public:
    virtual ~Resizable();

    virtual UIKit::UIView& view() = 0;
    const UIKit::UIView& view() const { return const_cast<Resizable*>(this)->view(); }

    bool isSelected() const { return m_selected; }
    // Runs the mark's reaction on every assignment.
    void setSelected(bool selected);
    const ImageAnnotationType& type() const { return m_type; }
    LineColor lineColor() const { return m_lineColor; }
    void setLineColor(LineColor color);
    LineWidth lineWidth() const { return m_lineWidth; }
    void setLineWidth(LineWidth width);
    TextSize fontSize() const { return m_fontSize; }
    void setFontSize(TextSize size);
    // The very same mark view.
    bool isEqual(const Resizable& other) const { return &view() == &other.view(); }

    std::weak_ptr<ResizableDelegate> delegate;

    // The mark's entry of the annotation dictionary; assigning applies one.
    virtual AnnotationDictionary propertyDictionary() const = 0;
    virtual void setPropertyDictionary(const AnnotationDictionary& entry) = 0;

    const std::shared_ptr<UIKit::UITapGestureRecognizer>& tapGesture();
    const std::shared_ptr<UIKit::UIPanGestureRecognizer>& panGesture();

    virtual void tapped(UIKit::UITapGestureRecognizer& tap) = 0;
    virtual void panned(UIKit::UIPanGestureRecognizer& pan) = 0;

protected:
    explicit Resizable(ImageAnnotationType type) : m_type(type) {}
    // The mark's own look for each change, after the value is stored.
    virtual void selectionDidChange() = 0;
    virtual void lineColorDidChange() {}
    virtual void lineWidthDidChange() {}
    virtual void fontSizeDidChange() {}
    void tellSelection();
    // The canvas the mark lies on: its superview.
    UIKit::UIView* canvas() const { return view().superview(); }
    // The size entries are read against: the canvas's, or 100 by 40 off it.
    UIKit::CGSize referenceSize() const;
    // The colour and thickness a shape or line stores beside its frame.
    void addLineStyle(AnnotationDictionary& entry) const;
    void applyLineStyle(const AnnotationDictionary& entry);
    // Moves the mark by the pan's translation within the canvas bounds, and
    // selects it.
    void resizable(UIKit::UIPanGestureRecognizer& pan);

private:
    bool m_selected = true;
    ImageAnnotationType m_type;
    LineColor m_lineColor = LineColor::black;
    LineWidth m_lineWidth = LineWidth::small;
    TextSize m_fontSize = TextSize::mini;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tapGesture;
    std::shared_ptr<UIKit::UIPanGestureRecognizer> m_panGesture;
};

// The canvas extended by half a holder on every side.
UIKit::CGRect resizableBounds(const UIKit::UIView& canvas);

// Rectangles and circles: four corner holders that resize with a 90-point
// minimum frame.
class ResizableShape : public Resizable, public ResizingHolderDelegate {
public:
    static constexpr UIKit::CGFloat minimumSide = 90;
    std::vector<std::shared_ptr<ResizingHolder>> resizingHolders;
    void holder(ResizingHolder& holder, UIKit::UIPanGestureRecognizer& pan) override;
    // The rectangle stored, in canvas coordinates: the mark's frame inset by
    // its margin on every side; none off a canvas.
    std::optional<UIKit::CGRect> propertyRect() const;
    // The mark's frame for a stored rectangle.
    UIKit::CGRect paddedRect(const UIKit::CGRect& rect) const;

    AnnotationDictionary propertyDictionary() const override;
    void setPropertyDictionary(const AnnotationDictionary& entry) override;
    // A tap anywhere on the mark toggles it; a drag selects and moves it.
    void tapped(UIKit::UITapGestureRecognizer& tap) override;
    void panned(UIKit::UIPanGestureRecognizer& pan) override;

protected:
    // `margin`: between the mark's frame and the rectangle it stores.
    ResizableShape(ImageAnnotationType type, UIKit::CGFloat margin) : Resizable(type), m_margin(margin) {}
    void configueHolders();
    // The holders, then the visible shape behind them from the top-left
    // holder's centre to the bottom-right one's, then the gestures.
    void configure(const std::shared_ptr<UIKit::UIView>& areaView);

private:
    UIKit::CGFloat m_margin;
};

// Plain lines and arrows: a line between the centres of two holders, the
// first its start and the last its end.
class ResizableLine : public Resizable, public ResizingHolderDelegate {
public:
    std::vector<std::shared_ptr<ResizingHolder>> resizingHolders;
    void holder(ResizingHolder& holder, UIKit::UIPanGestureRecognizer& pan) override;
    // Redraws the line through the first and last holder's centres.
    void configureLine();
    const std::shared_ptr<UIKit::CAShapeLayer>& lineLayer();
    // A wider white stroke under the line while selected.
    const std::shared_ptr<UIKit::CAShapeLayer>& lineHighLightLayer();
    // Within 20 points of the drawn line (or head), in the mark's coordinates.
    bool hits(UIKit::CGPoint point);
    void tapped(UIKit::UITapGestureRecognizer& tap) override;
    void panned(UIKit::UIPanGestureRecognizer& pan) override;
    // The edges each holder touches, in holder order.
    std::vector<std::vector<HolderAnchor>> holdersAnchors() const;
    // The holders' centres in canvas coordinates.
    std::optional<LinePoints> propertyPoints() const;

    AnnotationDictionary propertyDictionary() const override;
    void setPropertyDictionary(const AnnotationDictionary& entry) override;

protected:
    using Resizable::Resizable;
    void configure();
    void configueHolders();
    // The drawn path between the two ends; an arrow fills its head.
    virtual UIKit::UIBezierPath linePath(UIKit::CGPoint start, UIKit::CGPoint end) const = 0;
    virtual bool fillsLine() const = 0;
    void selectionDidChange() override;
    void lineColorDidChange() override;
    void lineWidthDidChange() override;

private:
    // The mark becomes the bounding box of its holders, which keep their place.
    void configureFrame();
    // The mark becomes the bounding box of the two holder frames (in canvas
    // coordinates), and the first and last holder take them.
    void spanHolders(const UIKit::CGRect& start, const UIKit::CGRect& end);
    std::shared_ptr<UIKit::CAShapeLayer> m_lineLayer;
    std::shared_ptr<UIKit::CAShapeLayer> m_lineHighLightLayer;
    bool m_cancellingMiss = false;
};

}  // namespace plexora
