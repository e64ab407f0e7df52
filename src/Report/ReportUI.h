#pragma once
// Sizes, fonts and named colours of the report screens. Colours resolve once:
// the framework's colour asset when it exists, else the fallback.

#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <optional>

namespace plexora {

namespace ReportUI::Footer {
inline constexpr double height = 54.0;
inline constexpr double buttonWidth = 50.0;
namespace TotalLabel {
UIKit::UIFont font();
}
namespace SelectedLabel {
UIKit::UIFont font();
}
namespace RefreshingLabel {
UIKit::UIFont font();
}
}  // namespace ReportUI::Footer

namespace SearchUI::HistoryButton {
inline constexpr double height = 60.0;
inline constexpr double width = height;
inline constexpr double cornerRadius = height / 2;
inline constexpr double shadowRadius = 2.0;
inline constexpr double shadowOffsetWidth = 0.0;
inline constexpr double shadowOffsetHeight = 0.0;
// Made afresh on each read: grey in light appearance, clear in dark.
UIKit::UIColor shadowColor();
}  // namespace SearchUI::HistoryButton

namespace SelectAllUI {
inline constexpr int maxLimit = 1000;
}

namespace ReportColor {
using Colour = std::optional<UIKit::UIColor>;
namespace QuickView {
namespace Footer {
const Colour& bg();
const Colour& border();
const Colour& totalLabel();
const Colour& countLabel();
}  // namespace Footer
namespace FloatingFooter {
const Colour& bg();
const Colour& label();
const UIKit::UIColor& fillLabel();
}  // namespace FloatingFooter
namespace ReportHeader {
const Colour& contentBg();
const Colour& buttonLabelNormal();
}  // namespace ReportHeader
namespace QueryHeader {
const Colour& elementBorder();
const Colour& elementBg();
const Colour& closeButtonTint();
}  // namespace QueryHeader
namespace Grid {
const Colour& label();
}
const UIKit::UIColor& swipeBg();
}  // namespace QuickView
namespace QueryCell {
const Colour& label();
const Colour& secondaryLabel();
}  // namespace QueryCell
namespace DetailView {
const Colour& iPadTitle();
const Colour& iPadTitleBg();
const Colour& iPadValueBg();
const Colour& iPadValueBorder();
const Colour& title();
}  // namespace DetailView
namespace FileView {
const Colour& imageBg();
const Colour& bg();
const Colour& border();
}  // namespace FileView
namespace ARView {
const Colour& nameBg();
const Colour& bg();
}  // namespace ARView
namespace Offline {
const Colour& headerLabel();
const Colour& secondaryLabel();
}  // namespace Offline
}  // namespace ReportColor

}  // namespace plexora
