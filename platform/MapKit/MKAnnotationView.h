#pragma once
// The views a map places at its annotations: the plain annotation view and
// the marker, a balloon in its tint colour holding a glyph image, which grows
// while selected. The bottom of a marker's point sits on the coordinate.

#include "MapKit/MKAnnotation.h"
#include "UIKit/Forward.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace MapKit {

class MKMapView;

using MKFeatureDisplayPriority = float;
constexpr MKFeatureDisplayPriority MKFeatureDisplayPriorityRequired = 1000;
constexpr MKFeatureDisplayPriority MKFeatureDisplayPriorityDefaultHigh = 750;

class MKAnnotationView : public UIKit::UIView {
public:
    MKAnnotationView(std::shared_ptr<MKAnnotation> annotation, std::string reuseIdentifier);
    ~MKAnnotationView() override;

    const std::shared_ptr<MKAnnotation>& annotation() const { return m_annotation; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    MKFeatureDisplayPriority displayPriority() const { return m_displayPriority; }
    void setDisplayPriority(MKFeatureDisplayPriority priority) { m_displayPriority = priority; }
    const std::shared_ptr<UIKit::UIImage>& image() const { return m_image; }
    void setImage(std::shared_ptr<UIKit::UIImage> image);

    // The size the view takes, selected or not.
    virtual UIKit::CGSize preferredSize() const;
    // Where the coordinate lies within the view (its bottom centre for a marker).
    virtual UIKit::CGPoint anchorPoint() const;

    void draw(UIKit::CGRect rect) override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

private:
    friend class MKMapView;
    std::shared_ptr<MKAnnotation> m_annotation;
    std::string m_reuseIdentifier;
    bool m_selected = false;
    bool m_enabled = true;
    MKFeatureDisplayPriority m_displayPriority = MKFeatureDisplayPriorityDefaultHigh;
    std::shared_ptr<UIKit::UIImage> m_image;
    MKMapView* m_map = nullptr;
};

class MKMarkerAnnotationView : public MKAnnotationView {
public:
    using MKAnnotationView::MKAnnotationView;
    ~MKMarkerAnnotationView() override;

    std::optional<UIKit::UIColor> markerTintColor() const { return m_markerTintColor; }
    void setMarkerTintColor(std::optional<UIKit::UIColor> color);
    std::optional<UIKit::UIColor> glyphTintColor() const { return m_glyphTintColor; }
    void setGlyphTintColor(std::optional<UIKit::UIColor> color);
    const std::shared_ptr<UIKit::UIImage>& glyphImage() const { return m_glyphImage; }
    void setGlyphImage(std::shared_ptr<UIKit::UIImage> image);
    const std::shared_ptr<UIKit::UIImage>& selectedGlyphImage() const { return m_selectedGlyphImage; }
    void setSelectedGlyphImage(std::shared_ptr<UIKit::UIImage> image);
    // The glyph shown now: the selected one while selected, when there is one.
    std::shared_ptr<UIKit::UIImage> shownGlyphImage() const;

    UIKit::CGSize preferredSize() const override;
    UIKit::CGPoint anchorPoint() const override;
    void draw(UIKit::CGRect rect) override;
    std::vector<std::string> debugAttributes() const override;
    std::string className() const override;

private:
    std::optional<UIKit::UIColor> m_markerTintColor;
    std::optional<UIKit::UIColor> m_glyphTintColor;
    std::shared_ptr<UIKit::UIImage> m_glyphImage;
    std::shared_ptr<UIKit::UIImage> m_selectedGlyphImage;
};

// The map's own view of the device's position: a blue dot.
class MKUserLocationView final : public MKAnnotationView {
public:
    using MKAnnotationView::MKAnnotationView;
    ~MKUserLocationView() override;
    UIKit::CGSize preferredSize() const override { return {18, 18}; }
    void draw(UIKit::CGRect rect) override;
    std::string className() const override;
};

}  // namespace MapKit
