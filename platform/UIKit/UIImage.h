#pragma once
// Images: named assets with their size, scale and rendering metadata, and
// drawn images carrying their pixels.

#include "Foundation/Forward.h"
#include "UIKit/CGContext.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UIKit {

struct UITraitCollection;

enum class UIImageRenderingMode { automatic = 0, alwaysOriginal = 1, alwaysTemplate = 2 };
enum class UIImageOrientation { up = 0, down, left, right, upMirrored, downMirrored, leftMirrored, rightMirrored };

class UIImage {
public:
    UIImage(CGSize size, double scale);
    UIImage(CGSize size, double scale, Bitmap bitmap);
    // Pixels shown turned or mirrored: size() is the size as shown (a
    // quarter turn swaps width and height); drawing applies the turn.
    UIImage(Bitmap bitmap, double scale, UIImageOrientation orientation);
    virtual ~UIImage();

    // An asset of the bundle's catalogue ("Assets/images.json"); null when
    // the name is not there.
    static std::shared_ptr<UIImage> named(std::string_view name, const Foundation::Bundle& bundle,
                                          const UITraitCollection* traits = nullptr);
    static std::shared_ptr<UIImage> named(std::string_view name, const std::string& bundleRoot,
                                          const UITraitCollection* traits = nullptr);
    // A system symbol; every name answers a 24-point template image.
    static std::shared_ptr<UIImage> systemNamed(std::string_view name);
    // One of the stand-in's own line pictures ("plus", "trash", …) as a
    // template image; null for a name it does not draw.
    static std::shared_ptr<UIImage> drawn(std::string_view drawing, CGSize size, double scale);

    const std::string& name() const { return m_name; }
    bool isSymbolImage() const { return m_symbol; }
    CGSize size() const { return m_size; }
    double scale() const { return m_scale; }
    UIImageRenderingMode renderingMode() const { return m_renderingMode; }
    bool flipsForRightToLeftLayoutDirection() const { return m_flipsForRTL; }
    UIImageOrientation imageOrientation() const { return m_orientation; }
    const std::optional<UIColor>& tintColor() const { return m_tintColor; }
    UIEdgeInsets capInsets() const { return m_capInsets; }
    // The pixels; a catalogue asset's picture is painted when first asked
    // for (empty when its drawing is not one the stand-in draws).
    const Bitmap& bitmap() const;
    // The pixels as PNG; none for an image without pixels.
    std::optional<Foundation::Data> pngData() const;
    // The JPEG bytes the image was decoded from, kept as the platform's image
    // keeps its source, so that a PDF page can embed them without encoding the
    // picture again; null for drawn images and other formats.
    const std::shared_ptr<const std::vector<std::uint8_t>>& sourceJPEG() const { return m_sourceJPEG; }
    void setSourceJPEG(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
        m_sourceJPEG = std::move(bytes);
    }

    std::shared_ptr<UIImage> withRenderingMode(UIImageRenderingMode mode) const;
    std::shared_ptr<UIImage> withTintColor(const UIColor& color) const;
    std::shared_ptr<UIImage> withTintColor(const UIColor& color, UIImageRenderingMode mode) const;
    std::shared_ptr<UIImage> imageFlippedForRightToLeftLayoutDirection() const;
    std::shared_ptr<UIImage> withHorizontallyFlippedOrientation() const;
    std::shared_ptr<UIImage> resizableImage(UIEdgeInsets capInsets) const;

    // Test-facing description: name, size, scale, mode, flags.
    std::string description() const;

    // For catalogue loading.
    void setName(std::string name) { m_name = std::move(name); }
    void setRenderingMode(UIImageRenderingMode mode) { m_renderingMode = mode; }
    void setFlipsForRightToLeftLayoutDirection(bool on) { m_flipsForRTL = on; }
    void setSymbol(bool on) { m_symbol = on; }

private:
    struct PendingPicture;
    // The catalogue's entry for the name as an image, null when there is none.
    static std::shared_ptr<const UIImage> readNamed(std::string_view name, const std::string& bundleRoot);

    std::string m_name;
    CGSize m_size;
    double m_scale = 1;
    Bitmap m_bitmap;
    // A catalogue asset's drawing, painted by the first bitmap(), shared by
    // the copies of the image.
    std::shared_ptr<PendingPicture> m_pending;
    UIImageRenderingMode m_renderingMode = UIImageRenderingMode::automatic;
    bool m_flipsForRTL = false;
    bool m_symbol = false;
    UIImageOrientation m_orientation = UIImageOrientation::up;
    std::optional<UIColor> m_tintColor;
    UIEdgeInsets m_capInsets;
    std::shared_ptr<const std::vector<std::uint8_t>> m_sourceJPEG;
};

struct UIGraphicsImageRendererFormat {
    double scale = 0;  // 0: the main screen's scale
    bool opaque = false;
    static UIGraphicsImageRendererFormat defaultFormat();
};

// Draws into a fresh context of the given size and answers the image.
class UIGraphicsImageRenderer {
public:
    explicit UIGraphicsImageRenderer(CGSize size, UIGraphicsImageRendererFormat format = {});
    explicit UIGraphicsImageRenderer(const CGRect& bounds, UIGraphicsImageRendererFormat format = {});
    // Null for an empty size, where no context can be made.
    std::shared_ptr<UIImage> image(const std::function<void(CGContext&)>& actions) const;

private:
    CGRect m_bounds;
    UIGraphicsImageRendererFormat m_format;
};

}  // namespace UIKit
