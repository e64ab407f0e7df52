#pragma once
// Layers: the model values a view draws with (geometry, corners, border,
// shadow, opacity), sublayers, and keyed animations that finish on the
// process clock.

#include "Base/HeapOptional.h"
#include "Base/OutOfLine.h"
#include "UIKit/AssociatedObjects.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace UIKit {

class CAAnimation;
class CGContext;
class CGDrawing;
class UIBezierPath;
class UIImage;
class UIView;

using CFTimeInterval = double;
// The process clock's uptime, the time base of every layer.
CFTimeInterval CACurrentMediaTime();

enum class CACornerMask : unsigned {
    none = 0,
    layerMinXMinYCorner = 1u << 0,
    layerMaxXMinYCorner = 1u << 1,
    layerMinXMaxYCorner = 1u << 2,
    layerMaxXMaxYCorner = 1u << 3,
    all = 0xF,
};
constexpr CACornerMask operator|(CACornerMask a, CACornerMask b) { return CACornerMask(unsigned(a) | unsigned(b)); }

class CALayer : public AssociatedObjectHost, public std::enable_shared_from_this<CALayer> {
public:
    static std::shared_ptr<CALayer> layer();
    CALayer();
    ~CALayer() override;
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;

    // --- Geometry: frame derives from position, bounds, anchor, transform.
    CGRect bounds() const { return m_bounds; }
    void setBounds(const CGRect& bounds);
    CGPoint position() const { return m_position; }
    void setPosition(CGPoint position);
    CGPoint anchorPoint() const { return style().anchorPoint; }
    void setAnchorPoint(CGPoint anchor);
    CGAffineTransform affineTransform() const { return style().transform; }
    void setAffineTransform(const CGAffineTransform& transform);
    CGRect frame() const;
    void setFrame(const CGRect& frame);
    double zPosition() const { return style().zPosition; }
    void setZPosition(double z);

    // --- Appearance
    float opacity() const { return m_opacity; }
    void setOpacity(float opacity) { m_opacity = opacity; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks) { m_masksToBounds = masks; }
    const std::optional<UIColor>& backgroundColor() const { return m_backgroundColor.get(); }
    void setBackgroundColor(std::optional<UIColor> color) { m_backgroundColor.set(std::move(color)); }
    CGFloat cornerRadius() const { return style().cornerRadius; }
    void setCornerRadius(CGFloat radius);
    CACornerMask maskedCorners() const { return style().maskedCorners; }
    void setMaskedCorners(CACornerMask corners);
    CGFloat borderWidth() const { return style().borderWidth; }
    void setBorderWidth(CGFloat width);
    const std::optional<UIColor>& borderColor() const { return style().borderColor; }
    void setBorderColor(std::optional<UIColor> color);
    const std::optional<UIColor>& shadowColor() const { return style().shadowColor; }
    void setShadowColor(std::optional<UIColor> color);
    float shadowOpacity() const { return style().shadowOpacity; }
    void setShadowOpacity(float opacity);
    CGSize shadowOffset() const { return style().shadowOffset; }
    void setShadowOffset(CGSize offset);
    CGFloat shadowRadius() const { return style().shadowRadius; }
    void setShadowRadius(CGFloat radius);
    const std::shared_ptr<const UIBezierPath>& shadowPath() const { return style().shadowPath; }
    void setShadowPath(std::shared_ptr<const UIBezierPath> path);
    const std::shared_ptr<const UIImage>& contents() const { return style().contents; }
    void setContents(std::shared_ptr<const UIImage> image);
    double contentsScale() const { return style().contentsScale; }
    void setContentsScale(double scale);
    bool shouldRasterize() const { return style().shouldRasterize; }
    void setShouldRasterize(bool on);
    double rasterizationScale() const { return style().rasterizationScale; }
    void setRasterizationScale(double scale);
    const std::string& name() const { return style().name; }
    void setName(std::string name);
    const std::shared_ptr<CALayer>& mask() const { return style().mask; }
    void setMask(std::shared_ptr<CALayer> mask);

    // --- Tree
    CALayer* superlayer() const { return m_superlayer; }
    const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return m_sublayers; }
    void addSublayer(std::shared_ptr<CALayer> layer);
    void insertSublayer(std::shared_ptr<CALayer> layer, size_t index);
    void insertSublayerBelow(std::shared_ptr<CALayer> layer, const CALayer* sibling);
    void insertSublayerAbove(std::shared_ptr<CALayer> layer, const CALayer* sibling);
    void removeFromSuperlayer();
    // The view this layer backs, if any.
    UIView* owningView() const { return m_owningView; }

    // --- Animations. add() copies the animation; a finished one tells its
    // delegate animationDidStop(finished: true) and is removed unless
    // isRemovedOnCompletion is false; removing it early tells finished: false.
    void add(const CAAnimation& animation, const std::string& key);
    void add(const CAAnimation& animation);
    std::shared_ptr<const CAAnimation> animation(const std::string& key) const;
    void removeAnimation(const std::string& key);
    void removeAllAnimations();
    std::vector<std::string> animationKeys() const;

    // --- Local time: t_local = (t_parent - beginTime) * speed + timeOffset.
    float speed() const { return timing().speed; }
    void setSpeed(float speed);
    CFTimeInterval timeOffset() const { return timing().timeOffset; }
    void setTimeOffset(CFTimeInterval offset);
    CFTimeInterval beginTime() const { return timing().beginTime; }
    void setBeginTime(CFTimeInterval time);
    // Converts a time from `from`'s time space (null: the media clock) to this layer's.
    CFTimeInterval convertTime(CFTimeInterval time, const CALayer* from) const;
    // This layer's time now.
    CFTimeInterval localTime() const;

    // Model values stand in for the presentation (animations end at once).
    const CALayer* presentation() const { return this; }
    const CALayer& model() const { return *this; }

    // Draws the layer and its sublayers into the context: background,
    // corners and border, contents, what its view drew or shows, mask and
    // opacity; hidden layers draw nothing.
    virtual void render(CGContext& context) const;
    // The same picture in the layer's own space, its bounds where the
    // context's origin is: how a picture of one view is taken.
    void renderIn(CGContext& context) const;
    // The class name for dumps.
    virtual std::string className() const;

    void setNeedsDisplay() { m_needsDisplay = true; }
    bool needsDisplay() const { return m_needsDisplay; }
    void setNeedsLayout() { m_needsLayout = true; }
    void layoutIfNeeded();

protected:
    virtual void renderContents(CGContext& context) const;

private:
    friend class UIView;
    struct Running;
    using Animations = std::map<std::string, std::shared_ptr<Running>>;

    // What most layers never set (styling past a background, masks, names,
    // transforms), kept apart and made on the first value that differs from
    // its default: a page holds tens of thousands of plain layers.
    struct Style {
        CGPoint anchorPoint{0.5, 0.5};
        CGAffineTransform transform;
        double zPosition = 0;
        CGFloat cornerRadius = 0;
        CACornerMask maskedCorners = CACornerMask::all;
        bool shouldRasterize = false;
        float shadowOpacity = 0;
        CGFloat borderWidth = 0;
        std::optional<UIColor> borderColor = UIColor::black();
        std::optional<UIColor> shadowColor = UIColor::black();
        CGSize shadowOffset{0, -3};
        CGFloat shadowRadius = 3;
        std::shared_ptr<const UIBezierPath> shadowPath;
        std::shared_ptr<const UIImage> contents;
        double contentsScale = 1;
        double rasterizationScale = 1;
        std::string name;
        std::shared_ptr<CALayer> mask;
    };
    // Local time and the animations running in it, made with the first
    // animation or change of timing (or a view's first drawing).
    struct Timing {
        // What the view's draw(_:) recorded at its last display, beside:
        // few views draw.
        std::shared_ptr<const CGDrawing> drawing;
        float speed = 1;
        CFTimeInterval timeOffset = 0;
        CFTimeInterval beginTime = 0;
        Animations animations;
        std::vector<std::string> animationOrder;
        unsigned long long nextSerial = 1;
    };
    const Style& style() const { return m_style.get(); }
    const Timing& timing() const { return m_timing.get(); }

    void rescheduleAnimations();
    void scheduleCompletion(const std::string& key);
    void finishAnimation(const std::string& key, unsigned long long serial);
    void stopAnimation(Animations::iterator it, bool finished);
    CFTimeInterval parentTime() const;

    CGRect m_bounds;
    CGPoint m_position;
    float m_opacity = 1;
    bool m_hidden = false;
    bool m_masksToBounds = false;
    bool m_needsDisplay = false;
    bool m_needsLayout = false;
    CALayer* m_superlayer = nullptr;
    UIView* m_owningView = nullptr;
    std::vector<std::shared_ptr<CALayer>> m_sublayers;
    // Apart, as only some layers have one.
    Base::HeapOptional<UIColor> m_backgroundColor;
    Base::OutOfLine<Style> m_style;
    Base::OutOfLine<Timing> m_timing;
};

}  // namespace UIKit
