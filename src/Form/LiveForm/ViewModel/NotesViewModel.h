#pragma once
// Fixed HTML that the form designer wrote, shown in a web view.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

// The style rule of the system font, used when the application has no font of its own.
inline constexpr std::string_view systemFontFaceCss = "body{font-family: -apple-system, BlinkMacSystemFont, sans-serif;}";

// The font-face rules of the application's own font. The view models sit below
// the font manager, so the form module hands them the rules' maker; without
// one (or when the application has no font) the system font's rule.
void setFontFaceCssProvider(std::function<std::string()> provider);
std::string fontFaceCss();

// Wraps HTML in a page: dark grey 16-pixel text on a transparent background,
// white in dark mode, with the given font-face rules (the application's own
// when none are given).
std::string fontAttributed(std::string_view html);
std::string fontAttributed(std::string_view html, std::string_view fontFaceCss);

class NotesViewModel final : public ClonableViewModel<NotesViewModel> {
public:
    explicit NotesViewModel(const RIRavaRodidirov::NotesField& field);

    std::string htmlText;
    double webViewHeight = 0;  // 0 until measured

    double height() const override;
    double estimatedHeight(FormViewMode mode) const override;
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary&, const std::string&,
                                           const std::string&) const override {
        return std::nullopt;
    }
};

}  // namespace plexora
