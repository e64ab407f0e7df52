#pragma once
// The localised texts the view models show (sub-field labels, media
// prompts). They go through one provider, which the application's translator
// installs; until then a key stands for its own text.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plexora {

using LocalizedTextProvider = std::function<std::string(std::string_view key)>;

std::string viewModelText(std::string_view key);
// A text as a message quotes it: each character that draws nothing or
// moves the line (a tab, a line end, a space other than the plain one, a
// zero-width or direction mark) written as its code, "<U+202F>", so the
// person sees what the field was given.
std::string quotedInMessage(std::string_view text);
// Null restores the default (the key itself).
void setViewModelTextProvider(LocalizedTextProvider provider);

// While one lives on a thread, viewModelText asks the provider once per key
// and the notes read the application's font rules once: a pass that makes
// every field's view models at once asks for the same few texts hundreds of
// times, and they cannot change while it runs.
class ViewModelTextPass {
public:
    ViewModelTextPass();
    ~ViewModelTextPass();
    ViewModelTextPass(const ViewModelTextPass&) = delete;
    ViewModelTextPass& operator=(const ViewModelTextPass&) = delete;

    // The innermost pass living on this thread, if any.
    static ViewModelTextPass* current();

    // The notes' font rules, read at the first note of the pass.
    std::optional<std::string> fontFaceCss;

private:
    friend std::string viewModelText(std::string_view key);
    ViewModelTextPass* m_outer;
    std::vector<std::pair<std::string, std::string>> m_texts;
};

}  // namespace plexora
