/*
 * Wraps a designer's HTML in a styled page and reports the height of its web view. The page's font
 * rules come from a process-wide provider guarded by a mutex. Setting a provider affects pages
 * built afterwards, because the view model builds its htmlText once, in the constructor.
 */
#include "Form/LiveForm/ViewModel/NotesViewModel.h"

#include "Form/LiveForm/ViewModel/ViewModelTexts.h"
#include "RIRavaRodidirov/Form/Fields.h"

#include <mutex>

namespace plexora {
namespace {
std::mutex gFontFaceMutex;
std::function<std::string()>& fontFaceProvider() {
    static std::function<std::string()> provider;
    return provider;
}
}  // namespace

// An empty function brings back the system font's rule.
void setFontFaceCssProvider(std::function<std::string()> provider) {
    std::lock_guard lock(gFontFaceMutex);
    fontFaceProvider() = std::move(provider);
}

std::string fontFaceCss() {
    std::function<std::string()> provider;
    {
        // The provider is copied under the lock but called after it is released, so a slow
        // provider blocks no other thread and one that calls back into setFontFaceCssProvider does
        // not deadlock.
        std::lock_guard lock(gFontFaceMutex);
        provider = fontFaceProvider();
    }
    return provider ? provider() : std::string(systemFontFaceCss);
}

// The maker reads the font folder on disk: once per pass over a form is enough.
std::string fontAttributed(std::string_view html) {
    if (auto* pass = ViewModelTextPass::current()) {
        if (!pass->fontFaceCss) pass->fontFaceCss = fontFaceCss();
        return fontAttributed(html, *pass->fontFaceCss);
    }
    return fontAttributed(html, fontFaceCss());
}

std::string fontAttributed(std::string_view html, std::string_view fontFaceCss) {
    std::string page =
        "<div>\n<style>\n\nbody {\n\nbackground-color: transparent;\ncolor: #484848;\nfont-size:";
    page += "16";
    page += "px;\n\n}\n\n@media (prefers-color-scheme: dark) {\n\nbody {\n\ncolor: white;\n\n}\n\n}\n";
    // These rules follow the built-in body rule, so a body property set here wins over the one
    // above.
    page += fontFaceCss;
    page += "\n</style>\n";
    page += html;
    page += "\n</div>";
    return page;
}

NotesViewModel::NotesViewModel(const RIRavaRodidirov::NotesField& field)
    : ClonableViewModel(FieldBaseViewModel(field)), htmlText(fontAttributed(field.value.value)) {}

double NotesViewModel::height() const { return webViewHeight != 0 ? webViewHeight : automaticDimension; }

double NotesViewModel::estimatedHeight(FormViewMode) const { return webViewHeight != 0 ? webViewHeight : 44; }

}  // namespace plexora
