#pragma once
// Layers: the model values a view draws with (geometry, corners, border,
// shadow, opacity), sublayers, and keyed animations that finish on the
// process clock.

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
    CGPoint anchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(CGPoint anchor);
    CGAffineTransform affineTransform() const { return m_transform; }
    void setAffineTransform(const CGAffineTransform& transform);
    CGRect frame() const;
    void setFrame(const CGRect& frame);
    double zPosition() const { return m_zPosition; }
    void setZPosition(double z) { m_zPosition = z; }

    // --- Appearance
    float opacity() const { return m_opacity; }
    void setOpacity(float opacity) { m_opacity = opacity; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks) { m_masksToBounds = masks; }
    const std::optional<UIColor>& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<UIColor> color) { m_backgroundColor = std::move(color); }
    CGFloat cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(CGFloat radius) { m_cornerRadius = radius; }
    CACornerMask maskedCorners() const { return m_maskedCorners; }
    void setMaskedCorners(CACornerMask corners) { m_maskedCorners = corners; }
    CGFloat borderWidth() const { return m_borderWidth; }
    void setBorderWidth(CGFloat width) { m_borderWidth = width; }
    const std::optional<UIColor>& borderColor() const { return m_borderColor; }
    void setBorderColor(std::optional<UIColor> color) { m_borderColor = std::move(color); }
    const std::optional<UIColor>& shadowColor() const { return m_shadowColor; }
    void setShadowColor(std::optional<UIColor> color) { m_shadowColor = std::move(color); }
    float shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(float opacity) { m_shadowOpacity = opacity; }
    CGSize shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(CGSize offset) { m_shadowOffset = offset; }
    CGFloat shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(CGFloat radius) { m_shadowRadius = radius; }
    const std::shared_ptr<const UIBezierPath>& shadowPath() const { return m_shadowPath; }
    void setShadowPath(std::shared_ptr<const UIBezierPath> path) { m_shadowPath = std::move(path); }
    const std::shared_ptr<const UIImage>& contents() const { return m_contents; }
    void setContents(std::shared_ptr<const UIImage> image) { m_contents = std::move(image); }
    double contentsScale() const { return m_contentsScale; }
    void setContentsScale(double scale) { m_contentsScale = scale; }
    bool shouldRasterize() const { return m_shouldRasterize; }
    void setShouldRasterize(bool on) { m_shouldRasterize = on; }
    double rasterizationScale() const { return m_rasterizationScale; }
    void setRasterizationScale(double scale) { m_rasterizationScale = scale; }
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::shared_ptr<CALayer>& mask() const { return m_mask; }
    void setMask(std::shared_ptr<CALayer> mask) { m_mask = std::move(mask); }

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
    float speed() const { return m_speed; }
    void setSpeed(float speed);
    CFTimeInterval timeOffset() const { return m_timeOffset; }
    void setTimeOffset(CFTimeInterval offset);
    CFTimeInterval beginTime() const { return m_beginTime; }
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

    void rescheduleAnimations();
    void scheduleCompletion(const std::string& key);
    void finishAnimation(const std::string& key, unsigned long long serial);
    void stopAnimation(std::map<std::string, std::shared_ptr<Running>>::iterator it, bool finished);
    CFTimeInterval parentTime() const;

    CGRect m_bounds;
    CGPoint m_position;
    CGPoint m_anchorPoint{0.5, 0.5};
    CGAffineTransform m_transform;
    double m_zPosition = 0;
    float m_opacity = 1;
    bool m_hidden = false;
    bool m_masksToBounds = false;
    std::optional<UIColor> m_backgroundColor;
    CGFloat m_cornerRadius = 0;
    CACornerMask m_maskedCorners = CACornerMask::all;
    CGFloat m_borderWidth = 0;
    std::optional<UIColor> m_borderColor = UIColor::black();
    std::optional<UIColor> m_shadowColor = UIColor::black();
    float m_shadowOpacity = 0;
    CGSize m_shadowOffset{0, -3};
    CGFloat m_shadowRadius = 3;
    std::shared_ptr<const UIBezierPath> m_shadowPath;
    std::shared_ptr<const UIImage> m_contents;
    double m_contentsScale = 1;
    bool m_shouldRasterize = false;
    double m_rasterizationScale = 1;
    bool m_needsDisplay = false;
    bool m_needsLayout = false;
    std::string m_name;
    std::shared_ptr<CALayer> m_mask;
    // What the view's draw(_:) recorded at its last display.
    std::shared_ptr<const CGDrawing> m_drawing;

    CALayer* m_superlayer = nullptr;
    std::vector<std::shared_ptr<CALayer>> m_sublayers;
    UIView* m_owningView = nullptr;

    float m_speed = 1;
    CFTimeInterval m_timeOffset = 0;
    CFTimeInterval m_beginTime = 0;
    std::map<std::string, std::shared_ptr<Running>> m_animations;
    std::vector<std::string> m_animationOrder;
    unsigned long long m_nextSerial = 1;
};

}  // namespace UIKit
