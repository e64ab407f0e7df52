#pragma once
// The entries of a tool's drop-down list, one value each: a shape, a line
// kind, a colour dot in a ring (shown when chosen), a bar as thick as the
// line width, or a text size as a number. Square, for Auto Layout.

#include "Form/MediaCapture/ImageAnnotationType.h"

#include "UIKit/Forward.h"
#include "UIKit/UIButton.h"

#include <memory>

namespace plexora {

class ShapeButton final : public UIKit::UIButton {
public:
    explicit ShapeButton(Shape shape);
    ~ShapeButton() override;
    const Shape shape;
    std::string className() const override { return "ShapeButton"; }
};

class LineButton final : public UIKit::UIButton {
public:
    explicit LineButton(Line line);
    ~LineButton() override;
    const Line line;
    std::string className() const override { return "LineButton"; }
};

class LineColorButton final : public UIKit::UIButton {
public:
    explicit LineColorButton(LineColor lineColor);
    ~LineColorButton() override;
    const LineColor lineColor;
    const std::shared_ptr<UIKit::UIView>& colorView();
    const std::shared_ptr<UIKit::UIView>& borderView();
    void setSelected(bool selected) override;
    std::string className() const override { return "LineColorButton"; }

private:
    std::shared_ptr<UIKit::UIView> m_colorView;
    std::shared_ptr<UIKit::UIView> m_borderView;
};

class LineWidthButton final : public UIKit::UIButton {
public:
    explicit LineWidthButton(LineWidth lineWidth);
    ~LineWidthButton() override;
    const LineWidth lineWidth;
    const std::shared_ptr<UIKit::UIView>& line();
    void setSelected(bool selected) override;
    std::string className() const override { return "LineWidthButton"; }

private:
    std::shared_ptr<UIKit::UIView> m_line;
};

class TextSizeButton final : public UIKit::UIButton {
public:
    explicit TextSizeButton(TextSize textSize);
    ~TextSizeButton() override;
    const TextSize textSize;
    void tintColorDidChange() override;
    std::string className() const override { return "TextSizeButton"; }
};

}  // namespace plexora
